/*
 * Streams content into an output file and commits it; a failure to open or to commit becomes one
 * reason text, which the failure box can show.
 */
#include "ui/win32/export/SavedFile.h"

#include "display/MessageBoxes.h"
#include "report/OutputFile.h"
#include "ui/win32/common/MessageBox.h"

bool WriteSavedFile(const std::string& path, const std::function<void(std::ostream&)>& write,
                    std::string& reason) {
  msapprox::TWriteFailure failure;
  if (const auto file = msapprox::TOutputFile::Open(path, failure)) {
    write(file->Stream());
    if (file->Commit(failure)) return true;
  }
  // The path as the dialog gave it.
  failure.Path = path;
  reason = msapprox::SaveFailureReason(failure);
  return false;
}

bool WriteSavedFile(const std::string& path, std::string_view content, std::string& reason) {
  return WriteSavedFile(
      path,
      [content](std::ostream& out) {
        // Written by length: a view need not end in a zero, and zero bytes inside it are written
        // too.
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
      },
      reason);
}

void ShowSaveFailure(HWND owner, const std::string& reason) {
  ShowMessageBox(owner, msapprox::SaveFailureBox(reason));
}
