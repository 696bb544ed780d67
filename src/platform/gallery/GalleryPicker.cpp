/*
 * Decides which picker callers get: the installed one, else the panel already in the runtime, else
 * a new panel.
 */
#include "platform/gallery/GalleryPicker.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/gallery/GalleryPanel.h"

namespace gallery {
namespace {
// Not owned: it must outlive its use here, until Install replaces it.
GalleryPicker* gInstalled = nullptr;
}  // namespace

GalleryPicker& GalleryPicker::Get(engine::Runtime& runtime) {
  if (gInstalled) return *gInstalled;
  if (engine::GameObject* object = runtime.Find(GalleryPanel::kObjectName))
    if (auto* panel = object->GetComponent<GalleryPanel>()) return *panel;
  return GalleryPanel::Create(runtime);
}

void GalleryPicker::Install(GalleryPicker* picker) {
  gInstalled = picker;
}

}  // namespace gallery
