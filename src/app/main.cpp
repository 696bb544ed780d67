// Placeholder entry point until the table is drawn.
#include <cstdio>

int main() {
  std::puts("Majlis: the table is being built.");
  return 0;
}
