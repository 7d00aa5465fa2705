#include "ui/win32/export/ChartExport.h"

#include "ui/win32/common/ClipboardText.h"
#include "ui/win32/export/SaveDialog.h"

bool CopyDibToClipboard(HWND owner, const std::string& packedDib) {
  return PutOnClipboard(owner, CF_DIB, packedDib);
}

std::optional<TImageTarget> AskImageTarget(HWND owner) {
  const std::optional<TSaveTarget> target =
      AskSaveTarget(owner, msapprox::ImageSaveOffer(msapprox::kWindowsImageFormats));
  if (!target) return std::nullopt;
  // The dialog's type is the one the name's extension names, else the one chosen in its list.
  return TImageTarget{target->Path,
                      msapprox::kWindowsImageFormats[static_cast<std::size_t>(target->Type)]};
}
