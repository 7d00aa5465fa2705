#include "ui/win32/export/SavedFile.h"

#include "display/MessageBoxes.h"
#include "report/OutputFile.h"
#include "ui/win32/common/MessageBox.h"

bool WriteSavedFile(const std::string& path, const std::function<void(std::ostream&)>& write,
                    std::string& error) {
  msapprox::TWriteFailure failure;
  const auto file = msapprox::TOutputFile::Open(path, failure);
  if (file) {
    write(file->Stream());
    if (file->Commit(failure)) return true;
  }
  // The window's own words, whatever the system's language.
  failure.Path = path;
  error = msapprox::SaveFailureReason(failure);
  return false;
}

bool WriteSavedFile(const std::string& path, std::string_view content, std::string& error) {
  return WriteSavedFile(
      path,
      [content](std::ostream& out) {
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
      },
      error);
}

void ShowSaveFailure(HWND owner, const std::string& reason) {
  ShowMessageBox(owner, msapprox::SaveFailureBox(reason));
}
