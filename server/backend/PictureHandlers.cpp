// Picture uploads (a multipart file, or Base64 text in a data section) and
// the pictures themselves.
#include <sodium.h>

#include "backend/Handlers.h"
#include "backend/Multipart.h"

namespace backend {
namespace {

constexpr std::string_view kDataUrlMarker = ";base64,";
constexpr std::string_view kUploadPath = "/";
constexpr std::string_view kAddImagePath = "/api/addUserImage";

// Text that is not Base64 gives nullopt, while a result over maxBytes comes back as an empty
// string, so that the caller can answer the two differently. Spaces and line breaks in the text
// are skipped.
std::optional<std::string> DecodeBase64(std::string_view text, size_t maxBytes) {
  // Four characters hold three bytes, and the extra 3 covers what the division drops: 10
  // characters get room for 10 / 4 * 3 + 3 = 9 bytes.
  std::string out(text.size() / 4 * 3 + 3, '\0');
  size_t length = 0;
  // With no end pointer passed, sodium fails on trailing characters it cannot decode instead of
  // stopping quietly before them.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                        text.size(), " \r\n", &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0)
    return std::nullopt;
  out.resize(length);
  if (out.size() > maxBytes) out.clear();
  return out;
}

// Validates and stores the picture and lists it in the account's pictures.
HttpResponse StorePicture(ApiContext& ctx, std::string_view bytes, int owner) {
  // The checks run from cheapest to dearest, and nothing touches the disk until the size, type and
  // dimensions have passed.
  if (bytes.empty()) return MessageResponse(400, "The image is empty");
  if (bytes.size() > ctx.config.maxPictureBytes)
    return MessageResponse(
        413, "The image is larger than " + std::to_string(ctx.config.maxPictureBytes) + " bytes");
  const auto header = ReadPictureHeader(bytes);
  if (!header) return MessageResponse(415, "The image must be a PNG or JPEG picture");
  const auto side = static_cast<std::uint32_t>(ctx.config.maxPictureSide);
  if (header->width > side || header->height > side)
    return MessageResponse(422, "The image must be at most " + std::to_string(side) + " by " +
                                    std::to_string(side) + " pixels");
  const auto name = ctx.pictures.Save(bytes, header->type);
  if (!name) return MessageResponse(500, "Could not store the image");
  // The file is written first, so an account is not given a name with no file behind it. If the
  // listing is refused, the file is removed again, or it would stay on disk with no owner.
  if (ctx.storage.AddPicture(owner, *name, ctx.config.picturesPerAccount) != StoreStatus::kOk) {
    ctx.pictures.Remove(*name);
    return MessageResponse(
        409, "You already have " + std::to_string(ctx.config.picturesPerAccount) + " pictures");
  }
  return JsonResponse(201, {{"message", "Image uploaded"}, {"url", ctx.pictures.Url(*name)}});
}

// Every picture belongs to an account, so that nobody fills the disk unseen.
HttpResponse UploadFile(ApiContext& ctx, const HttpRequest& request) {
  // The caller is identified before the body is parsed, and caller.error is already the finished
  // answer for one without an account.
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  const auto form = Multipart::Parse(request.contentType, request.body);
  if (!form) return MessageResponse(400, "The body must be multipart/form-data");
  const MultipartPart* image = form->Find("image");
  if (!image) return MessageResponse(400, "Missing field: image");
  return StorePicture(ctx, image->data, *caller.accountId);
}

HttpResponse AddUserImage(ApiContext& ctx, const HttpRequest& request) {
  const Caller caller = Authenticate(ctx, request);
  if (!caller.accountId) return caller.error;
  const auto form = Multipart::Parse(request.contentType, request.body);
  if (!form) return MessageResponse(400, "The body must be multipart/form-data");
  const MultipartPart* image = form->Find("image");
  if (!image) return MessageResponse(400, "Missing field: image");
  std::string_view text = image->data;
  // A data URL loses everything up to the comma: in "data:image/png;base64,AAAA" the marker is at
  // 14 and is 8 long, so 22 characters go. A data URL without the marker stays whole and then
  // fails to decode at its colon.
  if (const size_t marker = text.find(kDataUrlMarker);
      text.rfind("data:", 0) == 0 && marker != std::string_view::npos)
    text.remove_prefix(marker + kDataUrlMarker.size());
  const auto bytes = DecodeBase64(text, ctx.config.maxPictureBytes);
  if (!bytes) return MessageResponse(400, "The image is not valid Base64");
  // Empty bytes from text that was not empty are DecodeBase64's sign for too large. Empty text
  // passes on to StorePicture, which answers 400.
  if (bytes->empty() && !text.empty())
    return MessageResponse(
        413, "The image is larger than " + std::to_string(ctx.config.maxPictureBytes) + " bytes");
  return StorePicture(ctx, *bytes, *caller.accountId);
}

// The name comes from the "{}" of the route. The answer carries the file's path and leaves the
// body empty.
HttpResponse Picture(ApiContext& ctx, const HttpRequest&, const PathParams& params) {
  auto picture = ctx.pictures.Find(params[0]);
  if (!picture) return MessageResponse(404, "No such picture");
  HttpResponse answer{200, picture->contentType, {}};
  answer.filePath = std::move(picture->path);
  return answer;
}

}  // namespace

// Shares its path constants with AddPictureRoutes, so the two agree when a path changes. A new
// upload route must be added in both.
bool IsUploadPath(std::string_view method, std::string_view path) {
  return method == "POST" && (path == kUploadPath || path == kAddImagePath);
}

void AddPictureRoutes(Router& router, ApiContext& ctx) {
  router.Add("POST", std::string(kUploadPath), Bind(ctx, UploadFile));
  router.Add("POST", std::string(kAddImagePath), Bind(ctx, AddUserImage));
  router.Add("GET", "/pictures/{}", Bind(ctx, Picture));
}

}  // namespace backend
