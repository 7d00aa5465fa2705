#include "ui/win32/export/SavedFile.h"

#include "display/MessageBoxes.h"
#include "report/OutputFile.h"
#include "ui/win32/common/MessageBox.h"

bool WriteSavedFile(HWND owner, const std::string& path,
                    const std::function<void(std::ostream&)>& write) {
  std::string reason;
  if (const auto file = msapprox::TOutputFile::Open(path, reason)) {
    write(file->Stream());
    if (file->Commit(reason)) return true;
  }
  ShowMessageBox(owner, msapprox::SaveFailureBox(reason));
  return false;
}

bool WriteSavedFile(HWND owner, const std::string& path, std::string_view content) {
  return WriteSavedFile(owner, path, [content](std::ostream& out) {
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
  });
}
