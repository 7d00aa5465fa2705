/*
 * Pairs the start of GDI+ with its shutdown, which is skipped while the token is zero.
 */
#include "ui/win32/common/GdiplusSession.h"

#include <windows.h>

#include <gdiplus.h>

TGdiplusSession::TGdiplusSession() {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  token_ = token;
}

TGdiplusSession::~TGdiplusSession() {
  if (token_) Gdiplus::GdiplusShutdown(token_);
}
