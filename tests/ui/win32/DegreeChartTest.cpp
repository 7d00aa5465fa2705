// The degree window's chart (TGrafKind::Degrees), made in this process as the degree window makes
// it and read back through the chart's query messages: the degree axis' and the decade labels, the
// computed error's pieces with their gap, the best error, the faults' triangle and the dashed mark
// at the run's degree in the picture, and the menu whose "Сохранить точки…" is its window's.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "display/DegreePlot.h"
#include "tests/ui/win32/ChartTestSupport.h"
#include "tests/ui/win32/WindowDriver.h"
#include "ui/win32/chart/GrafChart.h"
#include "ui/win32/chart/GrafMessages.h"
#include "ui/win32/common/GdiplusSession.h"

namespace {

// Degrees 1 to 40: the computed error 10^(-d/4) with no figure at degree 10, a fault at 20 (no
// figures), the best error 10^(-d/2); the run's degree 6.
std::vector<msapprox::TSweepRow> Rows() {
  std::vector<msapprox::TSweepRow> rows;
  for (int degree = 1; degree <= 40; ++degree) {
    msapprox::TSweepRow row;
    row.Degree = degree;
    if (degree == 20) {
      row.Fault = msapprox::FaultKind::InvalidOperation;
    } else {
      if (degree != 10) row.L2Error = std::pow(10.0, -degree / 4.0);
      row.BestL2Error = std::pow(10.0, -degree / 2.0);
    }
    rows.push_back(row);
  }
  return rows;
}

class DegreeChart : public testing::Test {
 protected:
  void SetUp() override {
    TGrafChart::Register(GetModuleHandleW(nullptr));
    host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 640, 440, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    chart = std::make_unique<TGrafChart>(host, 1, 0, 0, 640, 440, TGrafKind::Degrees);
    plot = msapprox::DegreePlot(Rows(), 40, 6);
    chart->ShowDegreePlot(plot);
  }
  void TearDown() override {
    chart.reset();
    DestroyWindow(host);
  }
  std::string Data(LPARAM item) const { return QueryChartData(chart->Handle(), item); }
  // The pixel column of a degree.
  int Column(double degree) const {
    const RECT area = Plot();
    return int(std::lround(area.left + (degree - plot.XMin) / (plot.XMax - plot.XMin) *
                                           (area.right - area.left)));
  }
  RECT Plot() const { return QueryPlotPixels(chart->Handle()); }

  TGdiplusSession gdiplus;
  HWND host = nullptr;
  std::unique_ptr<TGrafChart> chart;
  msapprox::TDegreePlot plot;
};

TEST_F(DegreeChart, LabelsTheDegreesAndEverySecondDecade) {
  std::vector<std::string> x, y;
  for (const std::string& line : Lines(Data(kGrafLabelsText))) {
    const std::string text = line.substr(line.rfind('\t') + 1);
    (line[0] == 'x' ? x : y).push_back(text);
  }
  EXPECT_EQ(x, (std::vector<std::string>{"5", "10", "15", "20", "25", "30", "35", "40"}));
  // Best errors down to 1e-20 and computed ones up to 10^-0.25: 21 decades, a label every second.
  EXPECT_EQ(y, (std::vector<std::string>{"1E-20", "1E-18", "1E-16", "1E-14", "1E-12", "1E-10",
                                         "1E-8", "1E-6", "1E-4", "1E-2", "1E0"}));
}

TEST_F(DegreeChart, DrawsThePiecesTheFaultAndTheMark) {
  const TPicture picture = TPicture::FromPackedDib(Data(kGrafShownPicture));
  ASSERT_EQ(picture.Width, 640);
  const RECT area = Plot();
  const auto columns = [&](double from, double to) {
    return RECT{Column(from), area.top + 1, Column(to) + 1, area.bottom - 1};
  };
  // The computed error in blue on both sides of its gap at degree 10, none across it.
  EXPECT_GT(CountColour(picture, kBlue, columns(2, 8)), 20);
  EXPECT_GT(CountColour(picture, kBlue, columns(12, 18)), 20);
  EXPECT_EQ(CountColour(picture, kBlue, columns(9.3, 10.7)), 0);
  // The best error in green, unbroken; the fault's red triangle on the bottom edge at 20.
  EXPECT_GT(CountColour(picture, 0x009600, columns(9.3, 10.7)), 2);
  const RECT fault{Column(20) - 6, area.bottom - 6, Column(20) + 7, area.bottom + 6};
  EXPECT_GT(CountColour(picture, 0xdc0000, fault), 15);
  // The mark at degree 6, dashed over the plot's height.
  const int marked = CountColour(picture, 0x5a5a5a, columns(5.9, 6.1));
  EXPECT_GT(marked, (area.bottom - area.top) / 4);
  EXPECT_LT(marked, 3 * (area.bottom - area.top));
}

TEST_F(DegreeChart, MenuSavesTheRowsThroughItsWindowsCommand) {
  // The main chart's keys for copying and saving.
  EXPECT_EQ(Data(kGrafMenuText),
            "Копировать изображение\tCtrl+Shift+C\t1\nСохранить изображение…\tCtrl+S\t1\n"
            "Сохранить точки…\tCtrl+Shift+S\t0\n");
  int saved = 0;
  chart->OnSaveRows([&] { ++saved; });
  SendMessageW(chart->Handle(), WM_COMMAND, kGrafSavePoints, 0);
  EXPECT_EQ(saved, 0);
  chart->SetRowsSavable(true);
  EXPECT_EQ(Data(kGrafMenuText),
            "Копировать изображение\tCtrl+Shift+C\t1\nСохранить изображение…\tCtrl+S\t1\n"
            "Сохранить точки…\tCtrl+Shift+S\t1\n");
  SendMessageW(chart->Handle(), WM_COMMAND, kGrafSavePoints, 0);
  EXPECT_EQ(saved, 1);
  // The main chart's other commands are not this chart's.
  for (const UINT command : {kGrafShowAll, kGrafDetails, kGrafDegreeChart})
    SendMessageW(chart->Handle(), WM_COMMAND, command, 0);
  EXPECT_EQ(saved, 1);
}

}  // namespace
