#pragma once

class QCoreApplication;

// Qt's own texts in Russian, as every other text of the window is, whatever the user's locale:
// the file dialogs ("Перейти к:", "Имя файла:", "Сохранить", "Отмена"), their questions, the
// fields' context menus and the standard buttons. They are Qt's Russian translation (qtbase_ru),
// which Debian ships in qt6-translations-l10n, read from Qt's translations folder; installed on
// `application`, whose life the translation shares. False when it is not there: Qt's texts then
// stay English.
bool InstallQtTranslations(QCoreApplication& application);
