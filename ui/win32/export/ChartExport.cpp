#include "ui/win32/export/ChartExport.h"

#include <cstring>

#include "display/CurvePointsCsv.h"
#include "ui/win32/export/SaveTarget.h"

bool CopyDibToClipboard(HWND owner, const std::string& packedDib) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  bool copied = false;
  // The clipboard owns the memory once SetClipboardData has taken it.
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, packedDib.size())) {
    std::memcpy(GlobalLock(memory), packedDib.data(), packedDib.size());
    GlobalUnlock(memory);
    copied = SetClipboardData(CF_DIB, memory) != nullptr;
    if (!copied) GlobalFree(memory);
  }
  CloseClipboard();
  return copied;
}

std::optional<TImageTarget> AskImageTarget(HWND owner) {
  msapprox::TSaveOffer offer;
  offer.Caption = msapprox::kImageDialogCaption;
  offer.DefaultName = msapprox::kDefaultImageName;
  for (const msapprox::TImageFormat format : msapprox::kWindowsImageFormats)
    offer.Types.push_back({std::string(msapprox::ImageFormatSuffix(format)),
                           std::string(msapprox::ImageFormatFilter(format))});
  const std::optional<TSaveTarget> target = AskSaveTarget(owner, offer);
  if (!target) return std::nullopt;
  const auto named = msapprox::ImageFormatOfName(target->Path, msapprox::kWindowsImageFormats);
  return TImageTarget{target->Path,
                      named ? *named : msapprox::kWindowsImageFormats[std::size_t(target->Type)]};
}

std::optional<std::string> AskPointsPath(HWND owner) {
  msapprox::TSaveOffer offer;
  offer.Caption = msapprox::kPointsDialogCaption;
  offer.DefaultName = msapprox::kDefaultPointsName;
  offer.Types.push_back(
      {std::string(msapprox::kPointsFileSuffix), std::string(msapprox::kPointsFileFilter)});
  const std::optional<TSaveTarget> target = AskSaveTarget(owner, offer);
  if (!target) return std::nullopt;
  return target->Path;
}
