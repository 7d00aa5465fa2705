/*
 * Reads separators and the ANSI code page from the user's locale through GetLocaleInfoEx, with a
 * fallback for a missing decimal separator.
 */
#include "ui/win32/common/LocaleSettings.h"

#include <windows.h>

#include "ui/win32/common/WideText.h"

namespace {

// The user's setting, UTF-8; empty when there is none.
std::string UserSetting(LCTYPE type) {
  wchar_t text[8] = {};
  // A "," gives length 2, so one character is kept; 0 means the call failed, 1 an empty setting.
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, text, std::size(text));
  // The length counts the terminating null.
  if (length <= 1) return {};
  return Utf8Text(std::wstring_view(text, static_cast<std::size_t>(length - 1)));
}

}  // namespace

std::string UserDecimalSeparator() {
  const std::string separator = UserSetting(LOCALE_SDECIMAL);
  return separator.empty() ? "." : separator;
}

msapprox::TNumberSeparators UserNumberSeparators() {
  return {UserDecimalSeparator(), UserSetting(LOCALE_STHOUSAND)};
}

bool UserReadsRightToLeft() {
  DWORD codePage = 0;
  // LOCALE_RETURN_NUMBER writes a DWORD instead of text, yet the size counts wide characters: 4 /
  // 2 = 2. On failure codePage stays 0 and the answer is false.
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                  reinterpret_cast<LPWSTR>(&codePage), sizeof(codePage) / sizeof(wchar_t));
  return codePage == 1255 || codePage == 1256;
}
