// msapprox.exe as it starts, driven from outside: the window's frame, client area and place on the
// desktop, every component's class, place, text and visibility, the initial contents, the tab
// order before and after a rule is chosen, and the resources the executable carries.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/ui/win32/WindowDriver.h"
#include "ui/win32/common/WideText.h"
#include "ui/win32/mainform/ComponentIds.h"

namespace {

struct TExpectedControl {
  int Id;
  const wchar_t* ClassName;
  int Left, Top, Width, Height;
  const char* Text;
  bool Visible;
};

// The designed window. The rule options share the 67 pixels below the group's 17-pixel caption
// line (Liberation Sans for Arial, 15 pixels) less a 5-pixel margin: 33 each, from 561.
const TExpectedControl kControls[] = {
    {kIdLEnterAB, L"Static", 8, 544, 197, 17, "Введите диапазон значений:", true},
    {kIdLA, L"Static", 8, 576, 17, 17, "a=", true},
    {kIdLB, L"Static", 104, 576, 17, 17, "b=", true},
    {kIdLEnterN, L"Static", 8, 608, 62, 17, "Степень:", true},
    {kIdLN, L"Static", 104, 608, 19, 17, "N=", true},
    {kIdLEnterM, L"Static", 8, 640, 77, 17, "Сегментов:", true},
    {kIdLm, L"Static", 104, 640, 22, 17, "m=", true},
    {kIdLS0, L"Static", 16, 600, 4, 17, "", false},
    {kIdLSN, L"Static", 88, 576, 4, 17, "", false},
    {kIdLP, L"Static", 216, 712, 4, 17, "", true},
    {kIdLabel1, L"Static", 488, 552, 93, 17, "Погрешность:", true},
    {kIdGetA, L"Edit", 32, 568, 65, 28, "", true},
    {kIdGetB, L"Edit", 128, 568, 65, 28, "", true},
    {kIdGraf, L"TGrafChart", 8, 8, 697, 521, "", true},
    {kIdChooseMethod, L"Button", 224, 544, 257, 89, " Как будем считать интегралы? ", true},
    {kIdTrapezoidRule, L"Button", 232, 561, 241, 33, "Метод трапеций", true},
    {kIdSimpsonRule, L"Button", 232, 594, 241, 33, "Метод Симпсона", true},
    {kIdGetN, L"Edit", 128, 600, 65, 30, "1", true},
    {kIdGetM, L"Edit", 128, 632, 65, 30, "1", true},
    {kIdStart, L"Button", 224, 640, 441, 33, "Начать построение", true},
    {kIdEdit1, L"Edit", 488, 584, 169, 25, "", true},
};

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

RECT ClientPlace(HWND control, HWND parent) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

class MainFormAtStart : public testing::Test {
 protected:
  TWindowDriver driver{MSAPPROX_EXE};
  void SetUp() override { ASSERT_TRUE(driver.Window()) << "no window of " MSAPPROX_EXE; }
};

TEST_F(MainFormAtStart, FixedFrameAroundTheDesignedClientAreaCentredOnTheDesktop) {
  HWND window = driver.Window();
  EXPECT_EQ(driver.Text(window), "Среднеквадратичное приближение");
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 713);
  EXPECT_EQ(client.bottom, 680);

  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);

  // The band: the client area lies 5 pixels inside the frame's inner edge on either side, so the
  // outer width is the client's, the band's and two equal borders.
  RECT outer;
  GetWindowRect(window, &outer);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  const int border = origin.x - outer.left - 5;
  EXPECT_GE(border, 0);
  EXPECT_EQ(outer.right - outer.left, 713 + 2 * 5 + 2 * border);

  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  const int desktopWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int desktopHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  EXPECT_EQ(outer.left, std::max((desktopWidth - width) / 2, 0));
  EXPECT_EQ(outer.top, std::max((desktopHeight - height) / 2, 0));
}

TEST_F(MainFormAtStart, EveryComponentAtItsPlaceWithItsClassAndText) {
  HWND window = driver.Window();
  for (const TExpectedControl& c : kControls) {
    SCOPED_TRACE(c.Id);
    HWND control = driver.Control(c.Id);
    ASSERT_TRUE(control);
    EXPECT_EQ(ClassOf(control), c.ClassName);
    const RECT r = ClientPlace(control, window);
    EXPECT_EQ(r.left, c.Left);
    EXPECT_EQ(r.top, c.Top);
    // A label is at least as wide as designed, and wider where the font the system gave for
    // Arial needs a pixel or two more for its caption.
    if (c.ClassName == std::wstring_view(L"Static")) {
      EXPECT_GE(r.right - r.left, c.Width);
      EXPECT_LE(r.right - r.left, c.Width + 3);
    } else {
      EXPECT_EQ(r.right - r.left, c.Width);
    }
    EXPECT_EQ(r.bottom - r.top, c.Height);
    EXPECT_EQ(driver.Text(control), c.Text);
    EXPECT_EQ(IsWindowVisible(control) != 0, c.Visible);
  }
  // Start is no default button; no rule is chosen; the spin edits' arrow buttons lie at their
  // right edge inside the field.
  EXPECT_EQ(GetWindowLongPtrW(driver.Control(kIdStart), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  for (int id : {kIdTrapezoidRule, kIdSimpsonRule})
    EXPECT_EQ(SendMessageW(driver.Control(id), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  for (int id : {kIdGetN, kIdGetM}) {
    HWND field = driver.Control(id);
    HWND buttons = GetWindow(field, GW_CHILD);
    ASSERT_TRUE(buttons);
    RECT inside;
    GetClientRect(field, &inside);
    const RECT r = ClientPlace(buttons, field);
    EXPECT_EQ(r.right, inside.right);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, inside.bottom);
    EXPECT_GT(r.left, inside.right / 2);
  }
}

// The dialog manager's order of tab stops, from GetA round to GetA again.
std::vector<int> TabOrder(HWND window, HWND first) {
  std::vector<int> order;
  HWND control = first;
  for (int i = 0; i < 12; ++i) {
    control = GetNextDlgTabItem(window, control, FALSE);
    order.push_back(GetDlgCtrlID(control));
    if (control == first) break;
  }
  return order;
}

TEST_F(MainFormAtStart, TabOrderTakesTheRuleOnlyOnceChosen) {
  HWND window = driver.Window();
  HWND getA = driver.Control(kIdGetA);
  driver.WaitForFocus(getA);
  EXPECT_EQ(driver.Focus(), getA);
  EXPECT_EQ(TabOrder(window, getA),
            (std::vector<int>{kIdGetB, kIdGetN, kIdGetM, kIdStart, kIdEdit1, kIdGetA}));
  driver.Click(driver.Control(kIdSimpsonRule));
  EXPECT_EQ(TabOrder(window, getA), (std::vector<int>{kIdGetB, kIdGetN, kIdSimpsonRule, kIdGetM,
                                                      kIdStart, kIdEdit1, kIdGetA}));
  driver.Click(driver.Control(kIdTrapezoidRule));
  EXPECT_EQ(SendMessageW(driver.Control(kIdSimpsonRule), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(TabOrder(window, getA), (std::vector<int>{kIdGetB, kIdGetN, kIdTrapezoidRule, kIdGetM,
                                                      kIdStart, kIdEdit1, kIdGetA}));
  EXPECT_EQ(driver.Close(), 0);
}

// Texts read right to left where the locale does (its ANSI code page, Hebrew 1255 or Arabic
// 1256, has right-to-left letters), in every control but the chart, and positions stay: nothing
// is mirrored. The suite runs this under its own locale and again under a Hebrew one.
TEST_F(MainFormAtStart, ReadsRightToLeftOnlyOnARightToLeftLocale) {
  const bool rightToLeft = GetACP() == 1255 || GetACP() == 1256;
  for (HWND window : {driver.Window(), driver.Control(kIdGetA), driver.Control(kIdLEnterAB),
                      driver.Control(kIdSimpsonRule), driver.Control(kIdStart)}) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    EXPECT_EQ((style & WS_EX_RTLREADING) != 0, rightToLeft) << GetDlgCtrlID(window);
    EXPECT_FALSE(style & WS_EX_LAYOUTRTL);
  }
  EXPECT_FALSE(GetWindowLongPtrW(driver.Control(kIdGraf), GWL_EXSTYLE) & WS_EX_RTLREADING);
  const RECT r = ClientPlace(driver.Control(kIdGetA), driver.Window());
  EXPECT_EQ(r.left, 32);
  EXPECT_EQ(r.top, 568);
}

// A launch that asks for a minimised window gets one.
TEST(MainFormLaunch, StartsMinimisedWhenAskedTo) {
  TWindowDriver driver(MSAPPROX_EXE, SW_SHOWMINNOACTIVE);
  ASSERT_TRUE(driver.Window());
  EXPECT_TRUE(IsIconic(driver.Window()));
  EXPECT_EQ(driver.Close(), 0);
}

std::string FileBytes(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(MsapproxExecutable, CarriesTheManifestTheIconAndTheVersion) {
  const std::string executable = FileBytes(MSAPPROX_EXE);
  ASSERT_GT(executable.size(), 0x200u);
  // The PE header's subsystem: a window program, no console.
  const auto peHeader = *reinterpret_cast<const std::uint32_t*>(executable.data() + 0x3C);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(executable.data() + peHeader);
  EXPECT_EQ(nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);

  const std::wstring path = WideText(MSAPPROX_EXE);
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_TRUE(module);
  HRSRC manifest = FindResourceExW(module, MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1),
                                   MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
  ASSERT_TRUE(manifest);
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, manifest)));
  EXPECT_EQ(std::string(bytes, SizeofResource(module, manifest)), FileBytes(MSAPPROX_MANIFEST));
  int manifests = 0;
  EnumResourceNamesW(
      module, MAKEINTRESOURCEW(24),
      [](HMODULE, LPCWSTR, LPWSTR, LONG_PTR count) -> BOOL {
        ++*reinterpret_cast<int*>(count);
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&manifests));
  EXPECT_EQ(manifests, 1);
  EXPECT_TRUE(FindResourceW(module, L"MAINICON", MAKEINTRESOURCEW(14)));  // RT_GROUP_ICON
  FreeLibrary(module);

  std::vector<char> version(GetFileVersionInfoSizeW(path.c_str(), nullptr));
  ASSERT_FALSE(version.empty());
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, version.size(), version.data()));
  wchar_t* text = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(version.data(), L"\\StringFileInfo\\000004B0\\FileVersion",
                             reinterpret_cast<void**>(&text), &length));
  EXPECT_EQ(Utf8Text(text), MSAPPROX_VERSION_TEXT);
  VS_FIXEDFILEINFO* fixed = nullptr;
  ASSERT_TRUE(VerQueryValueW(version.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

}  // namespace
