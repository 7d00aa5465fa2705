/*
 * Turns a save offer into the system's save dialog, and the user's answer into a UTF-8 path and a
 * type index. The folder of an accepted path stays in lastFolder, where the next dialog starts;
 * cancelling leaves it as it was.
 */
#include "ui/win32/export/SaveTarget.h"

#include <commdlg.h>

#include <vector>

#include "ui/win32/common/WideText.h"

namespace {

// The folder of the last file saved, for the next dialog.
std::wstring lastFolder;

}  // namespace

std::optional<TSaveTarget> AskSaveTarget(HWND owner, const msapprox::TSaveOffer& offer) {
  // The filter: pairs of a text and a pattern, each ended by a null, the list by another.
  std::wstring filter;
  for (const msapprox::TSaveFileType& type : offer.Types) {
    filter += WideText(type.Filter);
    filter += L'\0';
    filter += L"*." + WideText(type.Suffix);
    filter += L'\0';
  }
  filter += L'\0';
  // Carries the proposed name in and the full path out; the last place is held back below so that
  // a null always ends the name.
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring proposed = WideText(offer.DefaultName);
  proposed.copy(file.data(), file.size() - 1);
  const std::wstring caption = WideText(offer.Caption);
  const std::wstring defaultSuffix =
      offer.Types.empty() ? std::wstring() : WideText(offer.Types.front().Suffix);

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = DWORD(file.size());
  // Null until a first path has been accepted, which leaves the starting folder to the system.
  dialog.lpstrInitialDir = lastFolder.empty() ? nullptr : lastFolder.c_str();
  dialog.lpstrTitle = caption.c_str();
  dialog.lpstrDefExt = defaultSuffix.empty() ? nullptr : defaultSuffix.c_str();
  dialog.Flags =
      OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetSaveFileNameW(&dialog)) return std::nullopt;

  std::wstring path(file.data());
  TSaveTarget target;
  // nFilterIndex counts from 1, so the second type gives 2 and Type 1; an index outside the list
  // gives 0.
  target.Type = dialog.nFilterIndex >= 1 && dialog.nFilterIndex <= offer.Types.size()
                    ? int(dialog.nFilterIndex) - 1
                    : 0;
  const std::size_t slash = path.find_last_of(L"\\/");
  // Only the part after the last separator is searched for a point, so the one in C:\v1.2\graph
  // does not pass for an extension.
  const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  if (name.find(L'.') == std::wstring::npos && !offer.Types.empty())
    path += L"." + WideText(offer.Types[std::size_t(target.Type)].Suffix);
  // `slash` still fits after a suffix was added, as the path grows only at its end.
  if (slash != std::wstring::npos) lastFolder = path.substr(0, slash);
  target.Path = Utf8Text(path);
  return target;
}
