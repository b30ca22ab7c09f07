#include "bellwort/win/context.h"

#include "bellwort/model/officer_rules.h"
#include "formats/grp/bmp.h"
#include "formats/grp/load_portrait.h"
#include "winui/dialogs.h"
#include "winui/face_picker.h"

namespace bellwort::win {

std::optional<std::string> Context::Ask(const std::string& caption, const std::string& prompt) const {
  return winui::InputBox(owner, caption, prompt);
}

void Context::DrawPortrait(winui::ImageBox& image, int portrait) const {
  std::vector<uint8_t> stream;
  if (portrait >= 0 && formats::grp::LoadPortrait(stream, portrait, settings.sanPath)) {
    if (auto picture = formats::grp::ReadBmp8(stream)) {
      image.SetImage(winui::ToIndexedImage(*picture));
      image.Show(true);
      return;
    }
  }
  image.Clear();
  image.Show(false);
}

void Context::DrawOfficer(winui::ImageBox& image, int officer) const {
  const int portrait = model::IsOfficer(officer)
                           ? model::PortraitOfFaceCode(ws.buffer.Get(formats::save::fields::PrsnFace,
                                                                     static_cast<size_t>(officer)))
                           : model::kNoPortrait;
  DrawPortrait(image, portrait == model::kNoPortrait ? -1 : portrait);
}

}  // namespace bellwort::win
