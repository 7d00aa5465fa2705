/*
 * Converts a save offer's texts to Qt strings for the general save dialog.
 */
#include "ui/qt/analysis/SaveOfferDialog.h"

std::optional<TSaveTarget> AskSaveTarget(QWidget* parent, const msapprox::TSaveOffer& offer) {
  std::vector<TFileType> types;
  // Same order as offered, so the returned index fits offer.Types.
  for (const msapprox::TSaveFileType& type : offer.Types)
    types.push_back({QString::fromStdString(type.Suffix), QString::fromStdString(type.Filter)});
  return AskSaveTarget(parent, QString::fromStdString(offer.Caption), types,
                       QString::fromStdString(offer.DefaultName));
}
