#pragma once

#include <optional>

#include "display/SaveOffer.h"
#include "ui/qt/export/SaveDialog.h"

class QWidget;

// The analysis windows' save dialogs, as their toolkit-free texts offer them: the caption, the
// types (the index of the one chosen comes back in TSaveTarget::Type) and the name proposed.
std::optional<TSaveTarget> AskSaveTarget(QWidget* parent, const msapprox::TSaveOffer& offer);
