#include "ui/win32/export/SavedFile.h"

#include "display/MessageBoxes.h"
#include "report/OutputFile.h"
#include "ui/win32/common/MessageBox.h"

bool WriteSavedFile(const std::string& path, const std::function<void(std::ostream&)>& write,
                    std::string& error) {
  const auto file = msapprox::TOutputFile::Open(path, error);
  if (!file) return false;
  write(file->Stream());
  return file->Commit(error);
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
