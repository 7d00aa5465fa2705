/*
 * Picks a save's file type by matching the name's extension against the offered suffixes, falling
 * back on the dialog's choice.
 */
#include "display/SaveFileType.h"

#include <algorithm>

namespace msapprox {

namespace {

// Folds only A to Z, whatever the locale; the bytes of other UTF-8 letters pass unchanged.
char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view x, std::string_view y) {
  return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](char p, char q) {
           return LowerAscii(p) == LowerAscii(q);
         });
}

}  // namespace

int SavedFileType(const std::vector<TSaveFileType>& types, std::string_view path, int chosenType) {
  // Cutting the directories off first keeps a dot in "v1.csv/table" from counting as an extension.
  const std::size_t slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
    const std::string_view extension = name.substr(dot + 1);
    for (std::size_t i = 0; i < types.size(); ++i) {
      if (SameIgnoringCase(extension, types[i].Suffix)) return static_cast<int>(i);
    }
  }
  return chosenType >= 0 && chosenType < static_cast<int>(types.size()) ? chosenType : 0;
}

}  // namespace msapprox
