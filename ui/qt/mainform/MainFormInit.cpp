#include "ui/qt/mainform/MainFormInit.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include "display/WindowPlacement.h"
#include "ui/qt/analysis/DegreeWindow.h"
#include "ui/qt/analysis/DetailsWindow.h"
#include "ui/qt/chart/GrafChart.h"
#include "ui/qt/common/FieldHistory.h"
#include "ui/qt/common/Fonts.h"
#include "ui/qt/common/LocaleSettings.h"
#include "ui/qt/mainform/RadioGroup.h"
#include "ui/qt/mainform/ReadingOrderStyle.h"
#include "ui/qt/mainform/SpinEdit.h"

TMainForm* MainForm = nullptr;

namespace {
// How often and how long after the window is shown it looks for the frame a window manager adds.
constexpr int kFrameCheckMs = 50;
constexpr int kFrameWaitMs = 5000;
}  // namespace

namespace {

// Labels and fields keep their designed left alignment when texts read right to left.
constexpr Qt::Alignment kDesignedAlignment = Qt::AlignLeft | Qt::AlignAbsolute;

// The neutral background of the window and its labels: the platform style's window colour, the
// toolkit's stand-in for the system menu-bar colour.
QColor BackgroundColour() {
  return QGuiApplication::palette().color(QPalette::Window);
}

// A label at its designed place, as wide as its caption in the font it shows when that is wider
// than designed (a stand-in font's glyphs may round to a pixel or two more), so that no character
// is cut off.
QLabel* AddLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  QRect fitted = geometry;
  fitted.setWidth(std::max(geometry.width(), label->fontMetrics().horizontalAdvance(text)));
  label->setGeometry(fitted);
  label->setAlignment(kDesignedAlignment | Qt::AlignTop);
  return label;
}

void MakeInputField(QLineEdit* field, const char* name, const QRect& geometry) {
  field->setObjectName(QLatin1String(name));
  field->setGeometry(geometry);
  field->setAlignment(kDesignedAlignment | Qt::AlignVCenter);
  field->setFont(InputFont());
  DropUndoHistoryWhenEditingEnds(field);
  QPalette palette = field->palette();
  palette.setColor(QPalette::Base, Qt::white);
  field->setPalette(palette);
}

}  // namespace

TMainForm::TMainForm(QWidget* parent) : TMainForm(ReadingOrder(QLocale::system()), parent) {}

TMainForm::TMainForm(Qt::LayoutDirection readingOrder, QWidget* parent)
    : QWidget(parent),
      session_(
          *this,
          {.RuleSelection = [this] { return ChooseMethod->ItemIndex(); },
           .ShowBox = [this](const msapprox::TMessageBoxText& box) { ShowBox(QtMessageBox(box)); },
           .RunEnded = [this](bool recorded) { RunEnded(recorded); },
           .ExecutablePath = QCoreApplication::applicationFilePath().toStdString()}) {
  ShowBox = [this](const TMessageBox& box) { ShowMessageBox(box, this); };
  SetUpWindow(readingOrder);
  CreateComponents();
  if (readingOrder == Qt::RightToLeft) UseReadingOrderStyle();
  SetTabOrder();
  SetUpKeys();
  SetUpAccessibility();
  SetDecimalSeparator(::DecimalSeparator(QLocale::system()));
}

TMainForm::~TMainForm() = default;

void TMainForm::SetUpWindow(Qt::LayoutDirection readingOrder) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Среднеквадратичное приближение"));
  // A single fixed border: title bar, system menu, minimise and close, no maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kClientWidth + 2 * kInnerBorder, kClientHeight + 2 * kInnerBorder);
  setWindowIcon(QIcon(QStringLiteral(":/msapprox.ico")));

  InstallFontSubstitutions();
  setFont(WindowFont());
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, BackgroundColour());
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(role, Qt::black);
  setPalette(palette);
  setAutoFillBackground(true);
  setLayoutDirection(readingOrder);

  // The client area, inside the inner border; it clips whatever lies beyond its edges (LP).
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("ClientArea"));
  client_->setGeometry(kInnerBorder, kInnerBorder, kClientWidth, kClientHeight);
}

// Created in the order of the window's description, so that a later component lies on top of an
// earlier one where they overlap.
void TMainForm::CreateComponents() {
  QWidget* client = client_;
  LEnterAB =
      AddLabel(client, "LEnterAB", {8, 544, 197, 17}, QStringLiteral("Введите диапазон значений:"));
  LA = AddLabel(client, "LA", {8, 576, 17, 17}, QStringLiteral("a="));
  LB = AddLabel(client, "LB", {104, 576, 17, 17}, QStringLiteral("b="));
  LEnterN = AddLabel(client, "LEnterN", {8, 608, 62, 17}, QStringLiteral("Степень:"));
  LN = AddLabel(client, "LN", {104, 608, 19, 17}, QStringLiteral("N="));
  LEnterM = AddLabel(client, "LEnterM", {8, 640, 77, 17}, QStringLiteral("Сегментов:"));
  // Its background is set on its own, to the same colour as the window's.
  LEnterM->setAutoFillBackground(true);
  {
    QPalette palette = LEnterM->palette();
    palette.setColor(QPalette::Window, BackgroundColour());
    LEnterM->setPalette(palette);
  }
  Lm = AddLabel(client, "Lm", {104, 640, 22, 17}, QStringLiteral("m="));
  // Three labels that are never seen: two hidden, one below the client area's bottom edge.
  LS0 = AddLabel(client, "LS0", {16, 600, 4, 17}, QString());
  LS0->hide();
  LSN = AddLabel(client, "LSN", {88, 576, 4, 17}, QString());
  LSN->hide();
  LP = AddLabel(client, "LP", {216, 712, 4, 17}, QString());
  Label1 = AddLabel(client, "Label1", {488, 552, 93, 17}, QStringLiteral("Погрешность:"));

  GetA = new QLineEdit(client);
  MakeInputField(GetA, "GetA", {32, 568, 65, 28});
  GetB = new QLineEdit(client);
  MakeInputField(GetB, "GetB", {128, 568, 65, 28});

  Graf = new TGrafChart(client);
  Graf->setObjectName(QStringLiteral("Graf"));
  Graf->setGeometry(8, 8, 697, 521);
  Graf->setFocusPolicy(Qt::NoFocus);
  // The chart is drawn as designed whatever the reading order.
  Graf->setLayoutDirection(Qt::LeftToRight);
  Series1 = Graf->Series1();
  Series2 = Graf->Series2();
  connect(Graf, &TGrafChart::DetailsRequested, this, &TMainForm::ShowDetails);
  connect(Graf, &TGrafChart::DegreeChartRequested, this, &TMainForm::ShowDegreeChart);

  ChooseMethod =
      new TRadioGroup(QStringLiteral(" Как будем считать интегралы? "),
                      {QStringLiteral("Метод трапеций"), QStringLiteral("Метод Симпсона")}, client);
  ChooseMethod->setObjectName(QStringLiteral("ChooseMethod"));
  ChooseMethod->setGeometry(224, 544, 257, 89);

  GetN = new TSpinEdit(msapprox::kDegreeRange, client);
  MakeInputField(GetN, "GetN", {128, 600, 65, 30});
  GetM = new TSpinEdit(msapprox::kSegmentRange, client);
  MakeInputField(GetM, "GetM", {128, 632, 65, 30});

  Start = new QPushButton(QStringLiteral("Начать построение"), client);
  Start->setObjectName(QStringLiteral("Start"));
  Start->setGeometry(224, 640, 441, 33);
  // No default button: Enter in a field does not press it; Enter on the button itself does
  // (MainFormKeys.cpp). A press gives it the focus before its click, so a spin edit that is left
  // by that press has been corrected when it is read.
  Start->setAutoDefault(false);
  Start->setDefault(false);
  Start->setFocusPolicy(Qt::StrongFocus);
  connect(Start, &QPushButton::clicked, this, [this] { StartClick(); });

  Edit1 = new QLineEdit(client);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(488, 584, 169, 25);
  Edit1->setAlignment(kDesignedAlignment | Qt::AlignVCenter);
  DropUndoHistoryWhenEditingEnds(Edit1);
}

// Right to left, the captions read in the window's direction; the chart keeps its own.
void TMainForm::UseReadingOrderStyle() {
  auto* style = new TReadingOrderStyle;
  // A child of the window made after the client area, so deleted after it and its components.
  style->setParent(this);
  for (QWidget* widget : client_->findChildren<QWidget*>())
    if (widget != Graf && !Graf->isAncestorOf(widget)) widget->setStyle(style);
}

// Tab goes GetA, GetB, GetN, the selected rule (none before a rule has been chosen), GetM, Start,
// Edit1 and back to GetA; the chart is no tab stop.
void TMainForm::SetTabOrder() {
  QWidget* order[] = {GetA, GetB,  GetN, ChooseMethod->Item(0), ChooseMethod->Item(1),
                      GetM, Start, Edit1};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TMainForm::SetDecimalSeparator(const std::string& separator) {
  decimalSeparator_ = separator;
  GetN->SetDecimalSeparator(separator);
  GetM->SetDecimalSeparator(separator);
  DescribeChart();
  // The analysis windows write their numbers with the same separator.
  const std::optional<msapprox::TRunRecord>& run = session_.LastRun();
  if (run && details_ && details_->isVisible()) details_->ShowRun(*run, separator);
  if (run && degree_ && degree_->isVisible()) degree_->ShowRun(*run, separator);
}

void TMainForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange)
    SetDecimalSeparator(::DecimalSeparator(QLocale::system()));
}

// Centred on the virtual desktop when first shown; the designed position is not used.
void TMainForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (placed_ || isMinimized() || isMaximized()) return;
  placed_ = true;
  Centre();
  // Until the frame is known: see CentreWithFrame().
  auto* check = new QTimer(this);
  check->setInterval(kFrameCheckMs);
  connect(check, &QTimer::timeout, this, [this, check, checks = 0]() mutable {
    CentreWithFrame();
    if (framePlaced_ || ++checks * kFrameCheckMs >= kFrameWaitMs) check->deleteLater();
  });
  check->start();
}

// A window manager frames the window only after it has been shown, so the first centring knows
// no frame (under openbox the frame then sat 20 pixels too high, the client area centred). The
// first time the window knows another outer size, it is centred again with it, once. Qt learns
// the frame from a property of the window manager's and sends no event of its own for it: a move
// or a paint that comes after it finds it, and since one of them came before it on a loaded
// machine (a frame 9 pixels off, 1 start in 3), the timer of showEvent looks too, for a while.
//
// While the window manager reparents the window, Qt can report an outer size smaller than the
// window itself (4 x 42 was seen, which centred the window at 510, 363): only a frame around the
// whole window counts.
void TMainForm::CentreWithFrame() {
  const QSize frame = frameGeometry().size();
  if (!placed_ || framePlaced_ || frame == centredSize_) return;
  if (frame.width() < width() || frame.height() < height()) return;
  framePlaced_ = true;
  if (!isMinimized() && !isMaximized()) Centre();
}

bool TMainForm::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::Move || event->type() == QEvent::Paint) CentreWithFrame();
  return handled;
}

void TMainForm::Centre() {
  centredSize_ = frameGeometry().size();
  if (QScreen* desktop = screen()) {
    const QSize area = desktop->virtualSize();
    const msapprox::TScreenPoint place = msapprox::DesktopCentre(
        area.width(), area.height(), centredSize_.width(), centredSize_.height());
    move(place.Left, place.Top);
  }
}
