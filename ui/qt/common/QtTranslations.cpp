#include "ui/qt/common/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslations(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  // The locale and prefix give names such as qtbase_ru_RU, shortened to qtbase_ru when the longer
  // one is not found.
  const bool loaded =
      translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (loaded) {
    QCoreApplication::installTranslator(translator);
  } else {
    // The application owns the translator and would otherwise keep the empty one until exit.
    delete translator;
  }
  return loaded;
}
