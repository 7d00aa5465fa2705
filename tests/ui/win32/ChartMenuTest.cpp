// The chart's context menu in msapprox.exe, driven from outside: its items in order and their
// states before a run, after one and when zoomed; its opening by a right click, by the Menu key
// and by Shift+F10 with the pointer over the chart while a field has the focus, and an item chosen
// in it with the keyboard; and what the items leave behind: the clipboard's DIB, the PNG decoded,
// the EMF played, the points' CSV equal to msapprox-cli.exe --csv for the same run, byte for byte.
// The save dialog is the system's, worked through its controls. The items' keys work from every
// control of the window, and the keys open the menu at the plot's corner from a button.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/ProcessRunner.h"
#include "tests/ui/win32/ChartTestSupport.h"
#include "tests/ui/win32/WindowDriver.h"
#include "ui/win32/chart/GrafMessages.h"
#include "ui/win32/common/GdiplusSession.h"
#include "ui/win32/common/WideText.h"
#include "ui/win32/mainform/ComponentIds.h"

namespace {

class ChartMenu : public TChartWindowTest {
 protected:
  void ZoomIn() const {
    const POINT from = InPlot(0.25, 0.25), to = InPlot(0.5, 0.5);
    SendMessageW(Graf(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    SendMessageW(Graf(), WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  }
  // Waits for the chart's menu to open (or, when `open` is false, to stay closed for a while).
  bool MenuOpens(bool open = true) const {
    if (open) return TWindowDriver::WaitFor([&] { return driver.ChartMenuOpen(); });
    Sleep(500);
    return driver.ChartMenuOpen();
  }
  // Keys into the open popup menu, which its own loop takes from the thread's queue.
  void MenuKey(WPARAM key) const {
    HWND menu = driver.TopLevel(L"#32768");
    PostMessageW(menu ? menu : Graf(), WM_KEYDOWN, key, 0);
    PostMessageW(menu ? menu : Graf(), WM_KEYUP, key, 0);
  }
  void CloseAnyMenu() const {
    MenuKey(VK_ESCAPE);
    TWindowDriver::WaitFor([&] { return !driver.TopLevel(L"#32768"); });
  }
  void Command(UINT command) const { PostMessageW(Graf(), WM_COMMAND, command, 0); }
};

TEST_F(ChartMenu, ItemsInOrderEnabledAsTheRunAndTheZoomAllow) {
  struct TState {
    const char* Name;
    const char* Menu;
  };
  const TState states[] = {
      {"before a run",
       "Показать всё\tCtrl+0\t0\n-\nКопировать изображение\tCtrl+Shift+C\t0\n"
       "Сохранить изображение…\tCtrl+S\t0\nСохранить точки…\tCtrl+Shift+S\t0\n-\n"
       "Подробности…\tCtrl+I\t0\nПогрешность по степеням…\tCtrl+G\t0\n"},
      {"after a run",
       "Показать всё\tCtrl+0\t0\n-\nКопировать изображение\tCtrl+Shift+C\t1\n"
       "Сохранить изображение…\tCtrl+S\t1\nСохранить точки…\tCtrl+Shift+S\t1\n-\n"
       "Подробности…\tCtrl+I\t1\nПогрешность по степеням…\tCtrl+G\t1\n"},
      {"zoomed",
       "Показать всё\tCtrl+0\t1\n-\nКопировать изображение\tCtrl+Shift+C\t1\n"
       "Сохранить изображение…\tCtrl+S\t1\nСохранить точки…\tCtrl+Shift+S\t1\n-\n"
       "Подробности…\tCtrl+I\t1\nПогрешность по степеням…\tCtrl+G\t1\n"},
  };
  for (const TState& state : states) {
    SCOPED_TRACE(state.Name);
    if (state.Name == states[1].Name) {
      ASSERT_FALSE(driver.StartRun("-1", "1", "6", "10", kIdTrapezoidRule));
    }
    if (state.Name == states[2].Name) ZoomIn();
    EXPECT_EQ(driver.ChartData(kGrafMenuText), state.Menu);
  }
  // A disabled item's command does nothing; "Показать всё" shows everything again.
  const double zoomedLo = driver.ViewRange(0);
  Command(kGrafShowAll);
  TWindowDriver::WaitFor([&] { return driver.ViewRange(0) != zoomedLo; });
  EXPECT_EQ(driver.ChartData(kGrafMenuText), states[1].Menu);
}

TEST_F(ChartMenu, OpensOnARightClickAndFromTheKeyboardOverTheChart) {
  ASSERT_FALSE(driver.StartRun("0", "1", "5", "10", kIdTrapezoidRule));
  // A right click, as the system delivers it.
  const POINT at = InPlot(0.5, 0.5);
  PostMessageW(Graf(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
  PostMessageW(Graf(), WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  ASSERT_TRUE(MenuOpens());
  CloseAnyMenu();
  EXPECT_FALSE(driver.ChartMenuOpen());

  // The Menu key in GetA, which has the focus: the chart's menu while the pointer is over it,
  // none of the chart's when it is elsewhere.
  HWND field = driver.Control(kIdGetA);
  driver.MouseClick(field, 5, 5);
  driver.WaitForFocus(field);
  ASSERT_EQ(driver.Focus(), field);
  POINT centre = at;
  ClientToScreen(Graf(), &centre);
  ASSERT_TRUE(SetCursorPos(centre.x, centre.y));
  PostMessageW(field, WM_KEYDOWN, VK_APPS, 0);
  PostMessageW(field, WM_KEYUP, VK_APPS, 0);
  ASSERT_TRUE(MenuOpens());
  CloseAnyMenu();
  RECT window;
  GetWindowRect(driver.Window(), &window);
  SetCursorPos(window.right - 10, window.bottom - 10);
  PostMessageW(field, WM_KEYDOWN, VK_APPS, 0);
  PostMessageW(field, WM_KEYUP, VK_APPS, 0);
  EXPECT_FALSE(MenuOpens(false));
  CloseAnyMenu();

  // Shift+F10 as typed, into the field with the focus.
  SetCursorPos(centre.x, centre.y);
  ASSERT_EQ(driver.Focus(), field);
  INPUT keys[4] = {};
  const WORD sequence[4][2] = {
      {VK_SHIFT, 0}, {VK_F10, 0}, {VK_F10, KEYEVENTF_KEYUP}, {VK_SHIFT, KEYEVENTF_KEYUP}};
  for (int i = 0; i < 4; ++i) {
    keys[i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = sequence[i][0];
    keys[i].ki.dwFlags = sequence[i][1];
  }
  SendInput(4, keys, sizeof(INPUT));
  ASSERT_TRUE(MenuOpens());
  CloseAnyMenu();

  // An item chosen in the menu with the keyboard: the first enabled one, "Показать всё".
  const double full = driver.ViewRange(0);
  ZoomIn();
  ASSERT_NE(driver.ViewRange(0), full);
  PostMessageW(Graf(), WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  ASSERT_TRUE(MenuOpens());
  MenuKey(VK_DOWN);
  MenuKey(VK_RETURN);
  EXPECT_TRUE(TWindowDriver::WaitFor([&] { return driver.ViewRange(0) == full; }));
}

// Away from the pointer, the keys open the menu at the plot's upper left corner from a button
// (Start, a rule's option), which has no menu of its own; a text field keeps its own.
TEST_F(ChartMenu, KeysOpenItAtThePlotsCornerFromAButton) {
  struct TCase {
    int Control;
    std::vector<WORD> Modifiers;
    WORD Key;
    bool Opens;
  };
  const TCase cases[] = {
      {kIdStart, {VK_SHIFT}, VK_F10, true},       {kIdStart, {}, VK_APPS, true},
      {kIdSimpsonRule, {VK_SHIFT}, VK_F10, true}, {kIdStart, {}, VK_F10, false},
      {kIdGetA, {VK_SHIFT}, VK_F10, false},       {kIdEdit1, {}, VK_APPS, false},
  };
  // A click on Start makes the run again.
  ASSERT_FALSE(driver.StartRun("0", "1", "5", "10", kIdTrapezoidRule));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Control * 1000 + c.Key);
    // Away from the chart: over it, the keys open the menu from any control.
    PointerOffTheWindow();
    HWND control = driver.Control(c.Control);
    driver.MouseClick(control, 5, 5);
    driver.WaitForFocus(control);
    ASSERT_EQ(driver.Focus(), control);
    TWindowDriver::TypeKeys(c.Modifiers, c.Key);
    EXPECT_EQ(MenuOpens(c.Opens), c.Opens);
    if (c.Opens) {
      const RECT plot = driver.PlotPixels();
      POINT corner{plot.left, plot.top};
      ClientToScreen(Graf(), &corner);
      RECT menu{};
      GetWindowRect(driver.TopLevel(L"#32768"), &menu);
      EXPECT_NEAR(menu.left, corner.x, 2);
      EXPECT_NEAR(menu.top, corner.y, 2);
    }
    CloseAnyMenu();
  }
}

// Each item's key works from whichever control has the focus once the item is enabled, and the
// text fields keep their own keys (Ctrl+C copies a field's text).
TEST_F(ChartMenu, ItemsKeysWorkFromEveryControl) {
  const auto clipboardFormat = [](UINT format) {
    if (!OpenClipboard(nullptr)) return false;
    const bool there = IsClipboardFormatAvailable(format) != FALSE;
    CloseClipboard();
    return there;
  };
  const auto emptyClipboard = [] {
    if (OpenClipboard(nullptr)) {
      EmptyClipboard();
      CloseClipboard();
    }
  };
  // Before a run the picture's key does nothing.
  emptyClipboard();
  driver.MouseClick(driver.Control(kIdEdit1), 5, 5);
  driver.WaitForFocus(driver.Control(kIdEdit1));
  TWindowDriver::TypeKeys({VK_CONTROL, VK_SHIFT}, 'C');
  Sleep(300);
  EXPECT_FALSE(clipboardFormat(CF_DIB));

  ASSERT_FALSE(driver.StartRun("0", "1", "5", "10", kIdTrapezoidRule));
  struct TCase {
    int Control;
    std::vector<WORD> Modifiers;
    WORD Key;
    // "picture" on the clipboard, "all" shown after a zoom, or the save dialog's caption.
    std::string Outcome;
  };
  const TCase cases[] = {
      {kIdEdit1, {VK_CONTROL, VK_SHIFT}, 'C', "picture"},
      {kIdGetN, {VK_CONTROL}, '0', "all"},
      {kIdGetM, {VK_CONTROL}, 'S', "Сохранить изображение"},
      {kIdSimpsonRule, {VK_CONTROL, VK_SHIFT}, 'S', "Сохранить точки"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Outcome);
    emptyClipboard();
    const double full = driver.ViewRange(0);
    if (c.Outcome == "all") ZoomIn();
    HWND control = driver.Control(c.Control);
    driver.MouseClick(control, 5, 5);
    driver.WaitForFocus(control);
    TWindowDriver::TypeKeys(c.Modifiers, c.Key);
    if (c.Outcome == "picture") {
      EXPECT_TRUE(TWindowDriver::WaitFor([&] { return clipboardFormat(CF_DIB); }));
    } else if (c.Outcome == "all") {
      EXPECT_TRUE(TWindowDriver::WaitFor([&] { return driver.ViewRange(0) == full; }));
    } else {
      HWND dialog = TWindowDriver::WaitFor([&] { return driver.TopLevel(L"#32770"); });
      ASSERT_TRUE(dialog);
      EXPECT_EQ(driver.Text(dialog), c.Outcome);
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      TWindowDriver::WaitFor([&] { return !IsWindow(dialog); });
    }
  }
  // Ctrl+C in a field copies the field's selected text.
  HWND field = driver.Control(kIdGetA);
  driver.MouseClick(field, 5, 5);
  driver.WaitForFocus(field);
  driver.SetText(field, "12");
  SendMessageW(field, EM_SETSEL, 0, -1);
  emptyClipboard();
  TWindowDriver::TypeKeys({VK_CONTROL}, 'C');
  EXPECT_TRUE(TWindowDriver::WaitFor([&] { return clipboardFormat(CF_UNICODETEXT); }));
  EXPECT_FALSE(clipboardFormat(CF_DIB));
}

// A picture file decoded (PNG) or played (EMF) by GDI+ at its own size.
TPicture Decoded(const std::string& path) {
  TPicture picture;
  Gdiplus::Image image(WideText(path).c_str());
  if (image.GetLastStatus() != Gdiplus::Ok) return picture;
  const int width = int(image.GetWidth()), height = int(image.GetHeight());
  Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppRGB);
  {
    Gdiplus::Graphics graphics(&bitmap);
    graphics.Clear(Gdiplus::Color(255, 255, 255, 255));
    graphics.DrawImage(&image, 0, 0, width, height);
  }
  Gdiplus::BitmapData data{};
  Gdiplus::Rect all(0, 0, width, height);
  bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppRGB, &data);
  picture.Width = width;
  picture.Height = height;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(data.Scan0) +
                                                             std::ptrdiff_t(y) * data.Stride);
    for (int x = 0; x < width; ++x) picture.Pixels.push_back(row[x] & 0xffffff);
  }
  bitmap.UnlockBits(&data);
  return picture;
}

TPicture ClipboardPicture() {
  std::string dib;
  if (OpenClipboard(nullptr)) {
    if (HANDLE memory = GetClipboardData(CF_DIB)) {
      dib.assign(static_cast<const char*>(GlobalLock(memory)), GlobalSize(memory));
      GlobalUnlock(memory);
    }
    CloseClipboard();
  }
  return TPicture::FromPackedDib(dib);
}

// The chart's picture without its bevel: what the clipboard and the files hold.
TPicture WithoutBevel(const TPicture& shown) {
  TPicture inner;
  inner.Width = shown.Width - 2;
  inner.Height = shown.Height - 2;
  for (int y = 1; y <= inner.Height; ++y)
    for (int x = 1; x <= inner.Width; ++x) inner.Pixels.push_back(shown.At(x, y));
  return inner;
}

TEST_F(ChartMenu, PicturesOnTheClipboardAndInFilesAreTheChart) {
  TGdiplusSession gdiplus;
  const TTemporaryFolder folder;
  ASSERT_FALSE(driver.StartRun("0", "1", "5", "2000", kIdTrapezoidRule));
  const TPicture shown = WithoutBevel(driver.ShownChart());
  ASSERT_EQ(shown.Width, 695);
  ASSERT_EQ(shown.Height, 519);

  // The clipboard: a 24-bit DIB of 695 x 519, the chart as shown.
  SendMessageW(Graf(), WM_COMMAND, kGrafCopyImage, 0);
  const TPicture copied = ClipboardPicture();
  EXPECT_EQ(copied.Width, 695);
  EXPECT_EQ(copied.Height, 519);
  EXPECT_TRUE(copied.Pixels == shown.Pixels);

  // PNG, by the name's extension and with none (the dialog's first type).
  const char* pngs[][2] = {{"chart.png", "chart.png"}, {"picture", "picture.png"}};
  for (const auto& [name, saved] : pngs) {
    SCOPED_TRACE(name);
    Command(kGrafSaveImage);
    TWindowDriver::TSaveDialogView dialog;
    ASSERT_TRUE(driver.AnswerSaveDialog("Сохранить изображение", folder.File(name), 0, &dialog));
    EXPECT_EQ(dialog.Name, "график.png");
    EXPECT_EQ(dialog.Types,
              (std::vector<std::string>{"Изображение PNG (*.png)", "Метафайл EMF (*.emf)"}));
    const std::string file = folder.File(saved);
    ASSERT_TRUE(TWindowDriver::WaitFor([&] { return std::filesystem::exists(WideText(file)); }));
    EXPECT_EQ(ReadFileBytes(file).substr(1, 3), "PNG");
    EXPECT_TRUE(Decoded(file).Pixels == shown.Pixels);
  }

  // EMF: a metafile of the chart's size in pixels that plays back both curves.
  const std::string emf = folder.File("chart.emf");
  Command(kGrafSaveImage);
  ASSERT_TRUE(driver.AnswerSaveDialog("Сохранить изображение", emf));
  ASSERT_TRUE(TWindowDriver::WaitFor([&] { return std::filesystem::exists(WideText(emf)); }));
  const std::string bytes = ReadFileBytes(emf);
  ASSERT_GT(bytes.size(), sizeof(ENHMETAHEADER));
  ENHMETAHEADER header;
  std::memcpy(&header, bytes.data(), sizeof(header));
  EXPECT_EQ(header.iType, DWORD(EMR_HEADER));
  EXPECT_EQ(header.dSignature, DWORD(ENHMETA_SIGNATURE));
  const TPicture played = Decoded(emf);
  EXPECT_NEAR(played.Width, 695, 1);
  EXPECT_NEAR(played.Height, 519, 1);
  const RECT all{0, 0, played.Width, played.Height};
  EXPECT_GT(CountColour(played, kBlue, all), 1000);
  EXPECT_GT(CountColour(played, kRed, all), 1000);
}

TEST_F(ChartMenu, SavedPointsAreTheClisCsvByteForByte) {
  const TTemporaryFolder folder;
  struct TRun {
    const char *A, *B, *N, *M;
    int Rule;
    const char* RuleName;
  };
  const TRun runs[] = {
      {"0", "1", "5", "2000", kIdTrapezoidRule, "trapezoid"},
      {"-1", "1e-3", "7", "3", kIdSimpsonRule, "simpson"},
  };
  for (const TRun& run : runs) {
    SCOPED_TRACE(run.M);
    ASSERT_FALSE(driver.StartRun(run.A, run.B, run.N, run.M, run.Rule));
    const std::string path = folder.File(std::string("points-") + run.M + ".csv");
    Command(kGrafSavePoints);
    TWindowDriver::TSaveDialogView dialog;
    ASSERT_TRUE(driver.AnswerSaveDialog("Сохранить точки", path, 0, &dialog));
    EXPECT_EQ(dialog.Name, "точки.csv");
    EXPECT_EQ(dialog.Types, std::vector<std::string>{"Таблица CSV (*.csv)"});
    ASSERT_TRUE(TWindowDriver::WaitFor([&] { return std::filesystem::exists(WideText(path)); }));
    const msapprox::test::TProcessResult cli = msapprox::test::RunProcess(
        msapprox::test::SystemPath(MSAPPROX_CLI_PATH),
        {std::string("--a=") + run.A, std::string("--b=") + run.B, std::string("--degree=") + run.N,
         std::string("--segments=") + run.M, std::string("--rule=") + run.RuleName, "--csv=-"});
    ASSERT_EQ(cli.ExitStatus, 0) << cli.Err;
    EXPECT_TRUE(ReadFileBytes(path) == cli.Out)
        << ReadFileBytes(path).size() << " bytes, the CLI's " << cli.Out.size();
  }
}

// The file is replaced by renaming the new one over it, which a file held open without leave to
// delete it refuses: the failure box gives the path and the reason in Russian, and the file stays.
TEST_F(ChartMenu, ASaveThatFailsShowsWhyAndKeepsTheFile) {
  const TTemporaryFolder folder;
  ASSERT_FALSE(driver.StartRun("0", "1", "5", "10", kIdTrapezoidRule));
  const std::string path = folder.File("held.csv");
  const THeldFile held(path, "old");
  ASSERT_TRUE(held.Held());
  Command(kGrafSavePoints);
  ASSERT_TRUE(driver.AnswerSaveDialog("Сохранить точки", path, 0, nullptr, true));
  const auto box = driver.DismissBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Caption, "Ошибка");
  EXPECT_EQ(box->Text.rfind("Не удалось сохранить файл.\n\n" + path + "\nПричина: ", 0), 0u)
      << box->Text;
  EXPECT_EQ(ReadFileBytes(path), "old");
}

}  // namespace
