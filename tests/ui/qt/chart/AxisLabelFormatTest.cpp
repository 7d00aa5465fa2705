// Axis labels in the "#,##0.###" style and in the scientific form under several locales, and the
// choice of labelled ticks and of their form.
#include <cmath>
#include <limits>

#include <QLocale>
#include <QTest>

#include "ui/qt/chart/AxisLabelFormat.h"

using msapprox::AxisLabelText;
using msapprox::ChooseAxisTicks;
using msapprox::ScientificLabelText;
using msapprox::TickLabelText;

class AxisLabelFormatTest : public QObject {
  Q_OBJECT

 private slots:
  void labelText_data();
  void labelText();
  void scientificText_data();
  void scientificText();
  void ticks_data();
  void ticks();
  void ticksStayWithinLimits();
};

void AxisLabelFormatTest::labelText_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<double>("value");
  QTest::addColumn<QString>("expected");
  const auto row = [](const char* locale, double value, const QString& expected) {
    QTest::addRow("%s %.17g", locale, value) << QString::fromLatin1(locale) << value << expected;
  };
  row("en_US", 0.25, "0.25");
  row("en_US", 1, "1");
  row("en_US", 1234.5, "1,234.5");
  row("en_US", 0, "0");
  row("en_US", 123, "123");
  row("en_US", 12345678, "12,345,678");
  row("en_US", -1234567.891, "-1,234,567.891");
  row("en_US", 1e21, "1,000,000,000,000,000,000,000");
  // Three decimals, rounded half away from zero from the shortest decimal form; no sign on a
  // value that rounds to zero; a carry reaches the integer digits and their grouping.
  row("en_US", 0.1 + 0.2, "0.3");
  row("en_US", 0.0625, "0.063");
  row("en_US", -0.0625, "-0.063");
  row("en_US", 0.0005, "0.001");
  row("en_US", 0.0004999, "0");
  row("en_US", -0.0004, "0");
  row("en_US", -0.0, "0");
  row("en_US", 999.9996, "1,000");
  row("en_US", 5e-324, "0");
  row("de_DE", 1234.5, "1.234,5");
  row("de_DE", 0.25, "0,25");
  row("de_DE", -1234567.891, "-1.234.567,891");
  row("ru_RU", 1234.5, QStringLiteral("1\u00a0234,5"));
  row("de_CH", 1234567.5, QStringLiteral("1\u2019234\u2019567.5"));
  row("C", 1234.5, "1,234.5");
}

void AxisLabelFormatTest::labelText() {
  QFETCH(QString, locale);
  QFETCH(double, value);
  QFETCH(QString, expected);
  QCOMPARE(AxisLabelText(value, QLocale(locale)), expected);
}

void AxisLabelFormatTest::scientificText_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<double>("value");
  QTest::addColumn<double>("step");
  QTest::addColumn<QString>("expected");
  const auto row = [](const char* locale, double value, double step, const QString& expected) {
    QTest::addRow("%s %.17g by %g", locale, value, step)
        << QString::fromLatin1(locale) << value << step << expected;
  };
  row("en_US", 1e300, 5e299, "1E300");
  row("en_US", -1.5e300, 5e299, "-1.5E300");
  row("en_US", 5e299, 5e299, "5E299");
  row("en_US", 2e-301, 2e-301, "2E-301");
  row("en_US", 1e-300, 2e-301, "1E-300");
  // Digits down to the step's last one; trailing zeros dropped.
  row("en_US", 6.2499995e-62, 5e-69, "6.2499995E-62");
  row("en_US", 6.25e-62, 5e-69, "6.25E-62");
  row("en_US", 1.05e15, 5e13, "1.05E15");
  row("en_US", 1.5e308, 1.5e308, "1.5E308");
  // A value reached by adding steps rounds to the step's digits; one within a billionth of the
  // step of zero is zero.
  row("en_US", 0.1 + 0.2, 0.1, "3E-1");
  row("en_US", 3e-310, 5e299, "0");
  row("en_US", 0, 1e-301, "0");
  row("de_DE", -2.5e-301, 5e-302, "-2,5E-301");
  row("ru_RU", 1.5e300, 5e299, "1,5E300");
}

void AxisLabelFormatTest::scientificText() {
  QFETCH(QString, locale);
  QFETCH(double, value);
  QFETCH(double, step);
  QFETCH(QString, expected);
  QCOMPARE(ScientificLabelText(value, step, QLocale(locale)), expected);
}

void AxisLabelFormatTest::ticks_data() {
  QTest::addColumn<double>("lo");
  QTest::addColumn<double>("hi");
  QTest::addColumn<int>("maxTicks");
  QTest::addColumn<double>("step");
  QTest::addColumn<int>("decimals");
  QTest::addColumn<double>("first");
  QTest::addColumn<bool>("scientific");
  QTest::newRow("unit, 11 ticks") << 0.0 << 1.0 << 11 << 0.1 << 1 << 0.0 << false;
  QTest::newRow("unit, 6 ticks") << 0.0 << 1.0 << 6 << 0.2 << 1 << 0.0 << false;
  QTest::newRow("symmetric") << -1.0 << 1.0 << 11 << 0.2 << 1 << -1.0 << false;
  QTest::newRow("first multiple above lo") << 0.06 << 1.02 << 10 << 0.2 << 1 << 0.2 << false;
  QTest::newRow("hundreds") << 0.0 << 1234.5 << 6 << 500.0 << 0 << 0.0 << false;
  QTest::newRow("fives") << 0.0 << 0.04 << 10 << 0.005 << 3 << 0.0 << false;
  // Grouped digits down to the labels' resolution of 0.001 while that still gives as many ticks
  // ...
  QTest::newRow("thousandths") << 0.0 << 0.002 << 10 << 0.001 << 3 << 0.0 << false;
  // ... and scientific below it, where 0.001 leaves fewer: [0, 1e-6] would show only "0".
  QTest::newRow("below 0.001") << 0.0 << 1e-6 << 10 << 2e-7 << 3 << 0.0 << true;
  QTest::newRow("tiny, far from zero")
      << 6.2499994e-62 << 6.25e-62 << 6 << 2e-69 << 3 << 6.249999400000001e-62 << true;
  // Never below 16 units in the last place, where adding the step would stand still.
  QTest::newRow("coarse doubles") << 1e15 << 1e15 + 1 << 10 << 2.0 << 0 << 1e15 << false;
  // Grouped digits below 1e16, scientific from there.
  QTest::newRow("quadrillions") << 9e14 << 1.1e15 << 5 << 5e13 << 0 << 9e14 << false;
  QTest::newRow("ten quadrillions") << 0.0 << 1e16 << 5 << 5e15 << 0 << 0.0 << true;
  QTest::newRow("+-1e300") << -1e300 << 1e300 << 5 << 5e299 << 0 << -1e300 << true;
  // No power of ten fits: the span itself.
  QTest::newRow("near the double range") << 0.0 << 1.5e308 << 2 << 1.5e308 << 0 << 0.0 << true;
  QTest::newRow("at least two ticks") << 0.0 << 1.0 << 0 << 1.0 << 0 << 0.0 << false;
}

void AxisLabelFormatTest::ticks() {
  QFETCH(double, lo);
  QFETCH(double, hi);
  QFETCH(int, maxTicks);
  QFETCH(double, step);
  QFETCH(int, decimals);
  QFETCH(double, first);
  QFETCH(bool, scientific);
  const auto ticks = ChooseAxisTicks(lo, hi, maxTicks);
  QCOMPARE(ticks.step, step);
  QCOMPARE(ticks.decimals, decimals);
  QCOMPARE(ticks.first, first);
  QCOMPARE(ticks.scientific, scientific);
}

// Over many ranges and tick budgets: the step is 1, 2 or 5 times a power of ten, the ticks from
// `first` stay within the budget and the range, there are at least two where the budget allows
// eight (a step of at most 2.5 / 7 of the span) and the span is 64 units in the last place, and
// their labels all differ.
void AxisLabelFormatTest::ticksStayWithinLimits() {
  const QLocale locale(QStringLiteral("en_US"));
  for (double lo : {-7.3e5, -1.0, -0.013, 0.0, 0.5, 3.0, 2.2e9, 1e-300, -3e299}) {
    for (double span : {1e-303, 2e-9, 0.0004, 0.004, 0.37, 1.0, 12.5, 999.0, 4.4e7, 1e299}) {
      for (int maxTicks : {2, 3, 5, 8, 13, 21}) {
        const double hi = lo + span;
        const auto ticks = ChooseAxisTicks(lo, hi, maxTicks);
        const double mantissa = ticks.step / std::pow(10.0, std::floor(std::log10(ticks.step)));
        QVERIFY(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                std::fabs(mantissa - 5) < 1e-9 || std::fabs(mantissa - 10) < 1e-9);
        QVERIFY(ticks.first >= lo && ticks.first - ticks.step < lo);
        const double sum = std::fabs(lo) + std::fabs(hi);
        if (!(hi - lo > 64 * (std::nextafter(sum, INFINITY) - sum))) continue;  // too fine
        QStringList labels;
        for (double v = ticks.first; v <= hi; v += ticks.step)
          labels << TickLabelText(v, ticks, locale);
        QVERIFY2(labels.size() <= maxTicks, qPrintable(labels.join(' ')));
        QVERIFY2(maxTicks < 8 || labels.size() >= 2, qPrintable(QStringLiteral("[%1, %2] in %3: %4")
                                                                    .arg(lo)
                                                                    .arg(hi)
                                                                    .arg(maxTicks)
                                                                    .arg(labels.join(' '))));
        QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
      }
    }
  }
}

int RunAxisLabelFormatTests(int argc, char** argv) {
  AxisLabelFormatTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "AxisLabelFormatTest.moc"
