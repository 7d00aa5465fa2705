// The window as it starts: its settings and every component's name, kind, place, caption and
// initial content; fonts, background, icon, placement, tab order and reading order.
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "display/WindowPlacement.h"
#include "tests/ui/qt/mainform/MainFormFixture.h"
#include "ui/qt/chart/GrafChart.h"
#include "ui/qt/mainform/RadioGroup.h"
#include "ui/qt/mainform/SpinEdit.h"

namespace {

// The visible caption or content of a component.
QString CaptionOf(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  if (const auto* button = qobject_cast<const QPushButton*>(widget)) return button->text();
  return QString();
}

// Where the focus goes with each of `steps` presses of key, starting in `first`.
QStringList FocusCycle(QWidget* first, int steps, Qt::Key key = Qt::Key_Tab) {
  first->setFocus(Qt::OtherFocusReason);
  QStringList names;
  for (int i = 0; i < steps; ++i) {
    QTest::keyClick(QApplication::focusWidget(), key);
    QWidget* focus = QApplication::focusWidget();
    names << (focus ? focus->objectName() : QStringLiteral("<none>"));
  }
  return names;
}

// Leftmost column of a rendered widget that holds a dark (text) pixel, or -1.
int LeftmostInk(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 100) return x;
  return -1;
}

// The smallest rectangle inside `area` that holds every dark (text) pixel.
QRect InkBox(const QImage& image, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 100) box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace

class MainFormLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void window();
  void components_data();
  void components();
  void initialContent();
  void fonts();
  void background();
  void tabOrderBeforeAndAfterRuleChoice();
  void centredWhenShown();
  void rightToLeftReadingKeepsPositions();
  void rightToLeftReadingReadsCaptionsRightToLeft();
};

void MainFormLayoutTest::window() {
  TRecordingForm form;
  QCOMPARE(form.windowTitle(), QStringLiteral("Среднеквадратичное приближение"));
  // Client area 713 x 680 inside a 5-pixel band; the window cannot be resized.
  QCOMPARE(form.ClientArea()->geometry(), QRect(5, 5, 713, 680));
  QCOMPARE(form.minimumSize(), QSize(723, 690));
  QCOMPARE(form.maximumSize(), QSize(723, 690));
  const Qt::WindowFlags flags = form.windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  // The program icon, 32 x 32.
  QVERIFY(!form.windowIcon().isNull());
  QVERIFY(form.windowIcon().availableSizes().contains(QSize(32, 32)));
  // The window is the state's receiver and holds it from the start, zero-filled.
  QCOMPARE(form.State().N, 0);
  QCOMPARE(form.State().A, 0.0L);
}

void MainFormLayoutTest::components_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<bool>("shown");

  auto row = [](const char* name, const char* kind, QRect geometry, const QString& caption,
                bool shown = true) {
    QTest::newRow(name) << QString::fromLatin1(kind) << geometry << caption << shown;
  };
  row("LEnterAB", "QLabel", {8, 544, 197, 17}, QStringLiteral("Введите диапазон значений:"));
  row("LA", "QLabel", {8, 576, 17, 17}, QStringLiteral("a="));
  row("LB", "QLabel", {104, 576, 17, 17}, QStringLiteral("b="));
  row("LEnterN", "QLabel", {8, 608, 62, 17}, QStringLiteral("Степень:"));
  row("LN", "QLabel", {104, 608, 19, 17}, QStringLiteral("N="));
  row("LEnterM", "QLabel", {8, 640, 77, 17}, QStringLiteral("Сегментов:"));
  row("Lm", "QLabel", {104, 640, 22, 17}, QStringLiteral("m="));
  row("LS0", "QLabel", {16, 600, 4, 17}, QString(), false);
  row("LSN", "QLabel", {88, 576, 4, 17}, QString(), false);
  row("LP", "QLabel", {216, 712, 4, 17}, QString());
  row("Label1", "QLabel", {488, 552, 93, 17}, QStringLiteral("Погрешность:"));
  row("GetA", "QLineEdit", {32, 568, 65, 28}, QString());
  row("GetB", "QLineEdit", {128, 568, 65, 28}, QString());
  row("Graf", "QChartView", {8, 8, 697, 521}, QString());
  row("ChooseMethod", "TRadioGroup", {224, 544, 257, 89},
      QStringLiteral(" Как будем считать интегралы? "));
  row("GetN", "TSpinEdit", {128, 600, 65, 30}, QStringLiteral("1"));
  row("GetM", "TSpinEdit", {128, 632, 65, 30}, QStringLiteral("1"));
  row("Start", "QPushButton", {224, 640, 441, 33}, QStringLiteral("Начать построение"));
  row("Edit1", "QLineEdit", {488, 584, 169, 25}, QString());
}

void MainFormLayoutTest::components() {
  QFETCH(QString, kind);
  QFETCH(QRect, geometry);
  QFETCH(QString, caption);
  QFETCH(bool, shown);

  TRecordingForm form;
  form.show();
  auto* widget = form.findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
  QVERIFY(widget);
  QCOMPARE(widget->parentWidget(), form.ClientArea());
  QVERIFY2(widget->inherits(kind.toLatin1()), widget->metaObject()->className());
  QCOMPARE(CaptionOf(widget), caption);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    // A label sits at its place and is at least as wide as designed, and wide enough for its
    // caption in the font it shows.
    QCOMPARE(label->pos(), geometry.topLeft());
    QCOMPARE(label->height(), geometry.height());
    QVERIFY(label->width() >= geometry.width());
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(caption));
  } else {
    QCOMPARE(widget->geometry(), geometry);
  }
  QCOMPARE(widget->isVisible(), shown);
  // Only what lies inside the client area can be seen (LP lies below its bottom edge).
  const bool seen = shown && form.ClientArea()->rect().intersects(geometry);
  QCOMPARE(seen, QTest::currentDataTag() != QByteArray("LP") && shown);
  // Labels take no keyboard focus, and the chart is no tab stop.
  if (kind == QLatin1String("QLabel") || kind == QLatin1String("QChartView"))
    QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
}

void MainFormLayoutTest::initialContent() {
  TRecordingForm form;
  // The component references, in the window's order, point at the named components.
  const QList<QPair<QWidget*, const char*>> references = {
      {form.LEnterAB, "LEnterAB"}, {form.LA, "LA"},     {form.LB, "LB"},
      {form.LEnterN, "LEnterN"},   {form.LN, "LN"},     {form.GetA, "GetA"},
      {form.GetB, "GetB"},         {form.Graf, "Graf"}, {form.ChooseMethod, "ChooseMethod"},
      {form.LEnterM, "LEnterM"},   {form.Lm, "Lm"},     {form.GetN, "GetN"},
      {form.GetM, "GetM"},         {form.LS0, "LS0"},   {form.LSN, "LSN"},
      {form.Start, "Start"},       {form.LP, "LP"},     {form.Edit1, "Edit1"},
      {form.Label1, "Label1"}};
  for (const auto& [widget, name] : references) QCOMPARE(widget->objectName(), QLatin1String(name));
  QCOMPARE(form.Series1, form.Graf->Series1());
  QCOMPARE(form.Series2, form.Graf->Series2());
  QCOMPARE(form.Series1->count(), 0);
  QCOMPARE(form.Series2->count(), 0);

  // Spin edits: 1..500 and 1..2000, showing 1.
  QCOMPARE(form.GetN->MinValue(), 1);
  QCOMPARE(form.GetN->MaxValue(), 500);
  QCOMPARE(form.GetM->MinValue(), 1);
  QCOMPARE(form.GetM->MaxValue(), 2000);

  // The rule group: two options in one column sharing the height below the caption, none
  // selected.
  QCOMPARE(form.ChooseMethod->ItemIndex(), -1);
  QCOMPARE(form.ChooseMethod->ItemCount(), 2);
  QCOMPARE(form.ChooseMethod->Item(0)->text(), QStringLiteral("Метод трапеций"));
  QCOMPARE(form.ChooseMethod->Item(1)->text(), QStringLiteral("Метод Симпсона"));
  form.show();
  const QRect first = form.ChooseMethod->Item(0)->geometry();
  const QRect second = form.ChooseMethod->Item(1)->geometry();
  QCOMPARE(first.height(), second.height());
  QCOMPARE(second.top(), first.bottom() + 1);
  QCOMPARE(first.left(), second.left());
  QVERIFY(second.bottom() < form.ChooseMethod->height());

  // Start is no default button; Edit1 takes typing.
  QVERIFY(!form.Start->isDefault());
  QVERIFY(!form.Start->autoDefault());
  QVERIFY(!form.Edit1->isReadOnly());
}

void MainFormLayoutTest::fonts() {
  TRecordingForm form;
  auto check = [](QWidget* widget, const QString& family, const QString& standIn) {
    QCOMPARE(widget->font().family(), family);
    QCOMPARE(widget->font().pixelSize(), 15);
    QCOMPARE(widget->font().weight(), QFont::Normal);
    QVERIFY(!widget->font().italic());
    // The design family where it is installed, otherwise its metric-compatible stand-in.
    const QString shown = QFontInfo(widget->font()).family();
    QVERIFY2(shown == family || shown == standIn, qPrintable(widget->objectName() + ": " + shown));
  };
  const QString arial = QStringLiteral("Arial");
  const QString liberation = QStringLiteral("Liberation Sans");
  const QString comic = QStringLiteral("Comic Sans MS");
  const QString comicNeue = QStringLiteral("Comic Neue");
  check(&form, arial, liberation);
  for (QWidget* widget :
       {static_cast<QWidget*>(form.LEnterAB), static_cast<QWidget*>(form.Label1),
        static_cast<QWidget*>(form.ChooseMethod), static_cast<QWidget*>(form.ChooseMethod->Item(1)),
        static_cast<QWidget*>(form.Start), static_cast<QWidget*>(form.Edit1)})
    check(widget, arial, liberation);
  for (QWidget* widget : {static_cast<QWidget*>(form.GetA), static_cast<QWidget*>(form.GetB),
                          static_cast<QWidget*>(form.GetN), static_cast<QWidget*>(form.GetM)})
    check(widget, comic, comicNeue);
  QCOMPARE(form.palette().color(QPalette::WindowText), QColor(Qt::black));
}

void MainFormLayoutTest::background() {
  TRecordingForm form;
  const QColor background = form.palette().color(QPalette::Window);
  QVERIFY(form.autoFillBackground());
  // Labels show the window's background: transparent, or (LEnterM) filled with the same colour.
  QVERIFY(!form.LEnterAB->autoFillBackground());
  QVERIFY(form.LEnterM->autoFillBackground());
  QCOMPARE(form.LEnterM->palette().color(QPalette::Window), background);
  // Input fields white; the error field keeps the ordinary field colour.
  for (QWidget* field : {static_cast<QWidget*>(form.GetA), static_cast<QWidget*>(form.GetB),
                         static_cast<QWidget*>(form.GetN), static_cast<QWidget*>(form.GetM)})
    QCOMPARE(field->palette().color(QPalette::Base), QColor(Qt::white));
  QCOMPARE(form.Edit1->palette().color(QPalette::Base),
           QApplication::palette(form.Edit1).color(QPalette::Base));
  // The background is neutral: a grey (or white) with no hue of its own.
  QVERIFY(background.hslSaturation() < 30);
}

void MainFormLayoutTest::tabOrderBeforeAndAfterRuleChoice() {
  TRecordingForm form;
  QVERIFY(form.ShowActive());
  // Before a rule has been chosen the group has no tab stop, and the chart never has one.
  QCOMPARE(FocusCycle(form.GetA, 6),
           QStringList({"GetB", "GetN", "GetM", "Start", "Edit1", "GetA"}));
  QCOMPARE(FocusCycle(form.GetA, 6, Qt::Key_Backtab),
           QStringList({"Edit1", "Start", "GetM", "GetN", "GetB", "GetA"}));

  // Choosing a rule with the mouse selects it and makes it the group's tab stop, between GetN
  // and GetM.
  QRadioButton* simpson = form.ChooseMethod->Item(1);
  simpson->setObjectName(QStringLiteral("Simpson"));
  form.ChooseMethod->Item(0)->setObjectName(QStringLiteral("Trapezoid"));
  QTest::mouseClick(simpson, Qt::LeftButton, {}, QPoint(8, simpson->height() / 2));
  QCOMPARE(form.ChooseMethod->ItemIndex(), 1);
  QCOMPARE(QApplication::focusWidget(), simpson);
  QCOMPARE(FocusCycle(form.GetA, 7),
           QStringList({"GetB", "GetN", "Simpson", "GetM", "Start", "Edit1", "GetA"}));

  // The arrow keys move the selection; the newly selected option is the tab stop.
  simpson->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(simpson, Qt::Key_Up);
  QCOMPARE(form.ChooseMethod->ItemIndex(), 0);
  QCOMPARE(FocusCycle(form.GetN, 2), QStringList({"Trapezoid", "GetM"}));
}

void MainFormLayoutTest::centredWhenShown() {
  TRecordingForm form;
  form.move(3, 3);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const QSize desktop = form.screen()->virtualSize();
  const msapprox::TScreenPoint place =
      msapprox::DesktopCentre(desktop.width(), desktop.height(), form.frameGeometry().width(),
                              form.frameGeometry().height());
  QCOMPARE(form.frameGeometry().topLeft(), QPoint(place.Left, place.Top));
}

void MainFormLayoutTest::rightToLeftReadingKeepsPositions() {
  TRecordingForm leftToRight(Qt::LeftToRight);
  TRecordingForm rightToLeft(Qt::RightToLeft);
  leftToRight.show();
  rightToLeft.show();
  QCOMPARE(rightToLeft.layoutDirection(), Qt::RightToLeft);
  const auto widgets = leftToRight.ClientArea()->findChildren<QWidget*>();
  for (QWidget* widget : widgets) {
    if (widget->objectName().isEmpty()) continue;
    auto* mirror = rightToLeft.findChild<QWidget*>(widget->objectName());
    QVERIFY(mirror);
    QCOMPARE(mirror->geometry(), widget->geometry());
  }
  // Texts stay where they were designed: a label's text starts at its left edge, the spin
  // buttons stay at the right edge, an option's mark on the left.
  QVERIFY(LeftmostInk(rightToLeft.LEnterAB) >= 0);
  QVERIFY(LeftmostInk(rightToLeft.LEnterAB) < 4);
  QCOMPARE(rightToLeft.GetN->UpButton()->geometry(), leftToRight.GetN->UpButton()->geometry());
  QVERIFY(rightToLeft.GetN->UpButton()->x() > rightToLeft.GetN->width() / 2);
  QCOMPARE(LeftmostInk(rightToLeft.ChooseMethod->Item(0)),
           LeftmostInk(leftToRight.ChooseMethod->Item(0)));
}

void MainFormLayoutTest::rightToLeftReadingReadsCaptionsRightToLeft() {
  // Read right to left, a caption's Cyrillic run keeps its order and the neutral characters at
  // its ends go to the left: each component looks as its caption in that visual order does left
  // to right, at the same place.
  TRecordingForm rightToLeft(Qt::RightToLeft);
  TRecordingForm visualOrder(Qt::LeftToRight);
  visualOrder.LA->setText(QStringLiteral("=a"));
  visualOrder.LN->setText(QStringLiteral("=N"));
  visualOrder.LEnterAB->setText(QStringLiteral(":Введите диапазон значений"));
  visualOrder.Label1->setText(QStringLiteral(":Погрешность"));
  visualOrder.ChooseMethod->setTitle(QStringLiteral("?Как будем считать интегралы"));
  rightToLeft.show();
  visualOrder.show();
  for (const char* name : {"LA", "LN", "LEnterAB", "Label1", "Start"}) {
    auto* shown = rightToLeft.findChild<QWidget*>(QLatin1String(name));
    auto* expected = visualOrder.findChild<QWidget*>(QLatin1String(name));
    QVERIFY2(shown->grab().toImage() == expected->grab().toImage(), name);
  }
  // The group's caption: the same glyphs in the same order. Qt lets its trailing blank hang
  // beyond the left end of a right-to-left line, so the line begins a fraction of a pixel
  // elsewhere and the glyphs' edges are shaded differently; their ink differs in few pixels, where
  // glyphs in another order would differ in most (measured: 14 % against 71 % for the caption
  // read left to right).
  const QImage shown = rightToLeft.ChooseMethod->grab().toImage();
  const QImage expected = visualOrder.ChooseMethod->grab().toImage();
  const int captionHeight = rightToLeft.ChooseMethod->Item(0)->y();
  const QRect caption(0, 0, shown.width(), captionHeight);
  const QImage shownInk = shown.copy(InkBox(shown, caption));
  const QImage expectedInk = expected.copy(InkBox(expected, caption));
  QVERIFY(std::abs(shownInk.width() - expectedInk.width()) <= 1);
  int ink = 0, differing = 0;
  for (int y = 0; y < std::min(shownInk.height(), expectedInk.height()); ++y) {
    for (int x = 0; x < std::min(shownInk.width(), expectedInk.width()); ++x) {
      const int a = qGray(shownInk.pixel(x, y)), b = qGray(expectedInk.pixel(x, y));
      if (std::min(a, b) < 100) ++ink;
      if (std::abs(a - b) > 128) ++differing;
    }
  }
  QVERIFY2(differing * 3 < ink, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(ink)));
  // The options look as they do left to right (compared below the caption's descenders, which
  // reach into the first option's top rows).
  const QRect options = rightToLeft.ChooseMethod->Item(0)
                            ->geometry()
                            .united(rightToLeft.ChooseMethod->Item(1)->geometry())
                            .adjusted(0, 4, 0, 0);
  QCOMPARE(shown.copy(options), expected.copy(options));
  // The captions themselves are unchanged.
  QCOMPARE(rightToLeft.LA->text(), QStringLiteral("a="));
  QCOMPARE(rightToLeft.ChooseMethod->title(), QStringLiteral(" Как будем считать интегралы? "));
}

QTEST_MAIN(MainFormLayoutTest)
#include "MainFormLayoutTest.moc"
