#pragma once

#include <string_view>

namespace msapprox {

// The box that a window's save shows once it has taken longer than DelayMs (a FIFO whose reader
// is slow, a slow network disk): its text and the button that stops the save. A save stopped
// that way shows no failure; one that ends before DelayMs shows no box at all.
struct TSaveProgressCaptions {
  std::string_view Text = "Сохранение файла…";
  std::string_view Cancel = "Отменить";
  int DelayMs = 200;
};
inline constexpr TSaveProgressCaptions kSaveProgressCaptions;

}  // namespace msapprox
