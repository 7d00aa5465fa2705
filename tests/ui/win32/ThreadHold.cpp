/*
 * Lists a process's threads from system snapshots, tells which ones appeared between two lists,
 * and keeps chosen threads suspended for as long as an object lives. The lists come out sorted,
 * which the difference between them relies on.
 */
#include "tests/ui/win32/ThreadHold.h"

#include <tlhelp32.h>

#include <algorithm>
#include <iterator>

std::vector<DWORD> ProgramThreads(HANDLE process) {
  const DWORD processId = GetProcessId(process);
  std::vector<DWORD> threads;
  // This kind of snapshot takes in the threads of all processes, hence the filter by owner below.
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == processId) threads.push_back(entry.th32ThreadID);
  }
  CloseHandle(snapshot);
  std::sort(threads.begin(), threads.end());
  return threads;
}

std::vector<DWORD> SettledProgramThreads(HANDLE process) {
  std::vector<DWORD> threads = ProgramThreads(process);
  for (int unchanged = 0, tries = 0; unchanged < 10 && tries < 500; ++tries) {
    Sleep(30);
    std::vector<DWORD> now = ProgramThreads(process);
    // Ten equal looks in a row, about 300 ms, settle the list; after 500 looks the latest is
    // returned even if still changing.
    unchanged = now == threads ? unchanged + 1 : 0;
    threads.swap(now);
  }
  return threads;
}

std::vector<DWORD> NewThreads(const std::vector<DWORD>& before, const std::vector<DWORD>& after) {
  std::vector<DWORD> threads;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                      std::back_inserter(threads));
  return threads;
}

TThreadHold::TThreadHold(const std::vector<DWORD>& threads) {
  for (const DWORD id : threads) {
    if (HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, id)) {
      // Only suspended threads are kept, so Count() may be below the number asked for.
      if (SuspendThread(thread) != static_cast<DWORD>(-1)) {
        held_.push_back(thread);
      } else {
        CloseHandle(thread);
      }
    }
  }
}

TThreadHold::~TThreadHold() {
  Release();
}

void TThreadHold::Release() {
  for (HANDLE thread : held_) {
    ResumeThread(thread);
    CloseHandle(thread);
  }
  // Emptied so that the destructor, after an explicit Release, resumes and closes nothing twice.
  held_.clear();
}
