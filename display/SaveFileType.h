#pragma once

#include <string_view>
#include <vector>

#include "display/SaveOffer.h"

namespace msapprox {

// The type of the file a save dialog gave back, as an index into the types it offered: the type
// whose extension the file's name ends with (in any case, "Таблица.CSV" is a CSV table), else the
// type chosen in the dialog's list (chosenType; 0 when it is none of the types). So a name typed
// with one of the offered extensions means that type whatever the list shows. The name is the
// part of `path` after its last '/' or '\'; its extension follows its last '.'.
int SavedFileType(const std::vector<TSaveFileType>& types, std::string_view path, int chosenType);

}  // namespace msapprox
