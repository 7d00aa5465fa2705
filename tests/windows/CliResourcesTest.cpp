// The resources that msapprox-cli.exe carries, read as Windows reads them: the manifest that
// makes UTF-8 the process's code page (through an activation context made of it, which parses
// it as the loader would), and the version.
#include <string>

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/cli/ProcessRunner.h"

namespace msapprox {
namespace {

std::wstring CliPath() {
  const std::string path = test::SystemPath(MSAPPROX_CLI_PATH);
  return {path.begin(), path.end()};  // the build folder's path is ASCII
}

TEST(CliResources, ManifestAsksForUtf8AsTheCodePage) {
  const std::wstring path = CliPath();
  // Mapped for its resources only: none of the program's code runs and its imports are not loaded.
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr) << GetLastError();
  // Resource type 24 (RT_MANIFEST), identifier 1: the one a process's start reads.
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(resource, nullptr) << GetLastError();
  // Copied before FreeLibrary, since the resource's memory goes with the module; the size is
  // passed because the resource need not end in a null.
  const std::string manifest(static_cast<const char*>(LockResource(LoadResource(module, resource))),
                             SizeofResource(module, resource));
  FreeLibrary(module);
  EXPECT_NE(manifest.find("<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/"
                          "WindowsSettings\">UTF-8</activeCodePage>"),
            std::string::npos)
      << manifest;

  ACTCTXW request{};
  request.cbSize = sizeof request;
  // The resource name is taken into account only with this flag set.
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  request.lpSource = path.c_str();
  request.lpResourceName = MAKEINTRESOURCEW(1);
  HANDLE context = CreateActCtxW(&request);
  // CreateActCtxW reports failure with INVALID_HANDLE_VALUE, so a comparison with null would miss
  // it.
  ASSERT_NE(context, INVALID_HANDLE_VALUE) << "the manifest does not parse: " << GetLastError();
  wchar_t setting[16] = {};
  SIZE_T written = 0;
  // The context is handed over by its handle and need not be activated. Should the query fail, the
  // test goes on to compare the zeroed buffer, an empty string.
  EXPECT_TRUE(QueryActCtxSettingsW(0, context,
                                   L"http://schemas.microsoft.com/SMI/2019/WindowsSettings",
                                   L"activeCodePage", setting, std::size(setting), &written))
      << GetLastError();
  EXPECT_EQ(std::wstring(setting), L"UTF-8");
  ReleaseActCtx(context);
}

TEST(CliResources, VersionIsTheProjects) {
  const std::wstring path = CliPath();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  ASSERT_GT(size, 0u) << GetLastError();
  std::string block(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

  // VerQueryValueW returns pointers into `block`, so they are not freed and hold only while it
  // lives unchanged.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // MAKELONG takes the low word first. Version 1.2.3 gives 0x00010002 here, and 0x00030000 below
  // with the patch number in the high word.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(MSAPPROX_VERSION_MINOR, MSAPPROX_VERSION_MAJOR));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, MSAPPROX_VERSION_PATCH));

  const struct {
    const wchar_t* name;
    std::wstring value;
  } strings[] = {
      {L"ProductName", L"msapprox"},
      {L"OriginalFilename", L"msapprox-cli.exe"},
      {L"FileVersion",
       std::wstring(MSAPPROX_VERSION, MSAPPROX_VERSION + sizeof MSAPPROX_VERSION - 1)},
  };
  for (const auto& s : strings) {
    wchar_t* value = nullptr;
    // The strings are looked up under one language and code page pair; a table stored under
    // another pair fails the assertion, which prints the key.
    const std::wstring key = std::wstring(L"\\StringFileInfo\\000004b0\\") + s.name;
    ASSERT_TRUE(
        VerQueryValueW(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &length))
        << std::string(key.begin(), key.end());
    EXPECT_EQ(std::wstring(value), s.value);
  }
}

}  // namespace
}  // namespace msapprox
