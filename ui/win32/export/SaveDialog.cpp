#include "ui/win32/export/SaveDialog.h"

#include <commdlg.h>
#include <shlobj.h>

#include <vector>

#include "display/SaveFileType.h"
#include "ui/win32/common/WideText.h"

namespace {

// The folder of the last file saved, for the next dialog; kept for the program's life only.
std::wstring& LastFolder() {
  static std::wstring folder;
  return folder;
}

std::wstring DocumentsFolder() {
  PWSTR path = nullptr;
  std::wstring folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &path))) folder = path;
  CoTaskMemFree(path);
  return folder;
}

// "Title\0*.ext\0" for each type, and the list's closing null.
std::wstring FilterList(const msapprox::TSaveOffer& offer) {
  std::wstring list;
  for (const msapprox::TSaveFileType& type : offer.Types) {
    list += WideText(type.Filter);
    list += L'\0';
    list += L"*." + WideText(type.Suffix);
    list += L'\0';
  }
  list += L'\0';
  return list;
}

}  // namespace

std::optional<TSaveTarget> AskSaveTarget(HWND owner, const msapprox::TSaveOffer& offer) {
  if (offer.Types.empty()) return std::nullopt;
  const std::wstring filters = FilterList(offer);
  const std::wstring caption = WideText(offer.Caption);
  const std::wstring defaultExtension = WideText(offer.Types.front().Suffix);
  // Room for a long path; the proposed name is the text the name field starts with.
  std::vector<wchar_t> name(32768, L'\0');
  WideText(offer.DefaultName).copy(name.data(), name.size() - 1);
  if (LastFolder().empty()) LastFolder() = DocumentsFolder();

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  // Always a folder of our own: given none, the system opens the one it remembers for the program
  // from earlier runs (in the registry), and nothing is to be kept across runs.
  dialog.lpstrInitialDir = LastFolder().empty() ? nullptr : LastFolder().c_str();
  dialog.lpstrTitle = caption.c_str();
  // With a default extension set, a name typed without one gets the extension of the type chosen
  // in the list (the filter's "*.ext"); this text is used only for a filter without one.
  dialog.lpstrDefExt = defaultExtension.c_str();
  // OFN_NOCHANGEDIR: the dialog would otherwise leave the process' current folder where the user
  // browsed. OFN_NOTESTFILECREATE: it would otherwise create and delete the chosen file to see
  // whether it can be written; the careful writer finds that out itself and leaves an existing
  // file untouched until the new one is complete. OFN_DONTADDTORECENT: no trace in the system's
  // recent documents.
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                 OFN_NOCHANGEDIR | OFN_NOTESTFILECREATE | OFN_DONTADDTORECENT | OFN_ENABLESIZING;
  if (!GetSaveFileNameW(&dialog)) return std::nullopt;

  const std::wstring path(name.data());
  LastFolder() = path.substr(0, dialog.nFileOffset);
  TSaveTarget target;
  target.Path = Utf8Text(path);
  target.Type =
      msapprox::SavedFileType(offer.Types, target.Path, static_cast<int>(dialog.nFilterIndex) - 1);
  return target;
}
