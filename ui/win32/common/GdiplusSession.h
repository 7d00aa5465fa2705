#pragma once

#include <cstdint>

// GDI+ for the lifetime of the object: started on construction, shut down on destruction. The
// program holds one around its message loop, since the chart paints with GDI+.
class TGdiplusSession {
 public:
  TGdiplusSession();
  ~TGdiplusSession();
  TGdiplusSession(const TGdiplusSession&) = delete;
  TGdiplusSession& operator=(const TGdiplusSession&) = delete;

 private:
  std::uintptr_t token_ = 0;
};
