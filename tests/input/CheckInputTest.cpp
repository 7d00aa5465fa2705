#include <cfenv>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/FloatingPointFault.h"
#include "input/CheckInput.h"
#include "input/HexFloat.h"

namespace msapprox {
namespace {

constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
// What the state holds before the check, so that "kept" and "stored" can be told apart.
constexpr Extended kOldA = 111;
constexpr Extended kOldB = 222;
constexpr std::int32_t kOldN = 333;
constexpr std::int32_t kOldM = 444;

class CheckInputTest : public ::testing::Test {
 protected:
  CheckInputTest() {
    state_->A = kOldA;
    state_->B = kOldB;
    state_->N = kOldN;
    state_->M = kOldM;
  }

  TCheckResult Check(const TInputTexts& texts) {
    return CheckInput(texts, *state_, [this] { ++boxesShown_; });
  }

  TNullCurveReceiver display_;
  std::unique_ptr<TApproximation> state_ =
      std::make_unique<TApproximation>([] { return 0; }, display_);
  int boxesShown_ = 0;
};

struct TCheckCase {
  TInputTexts texts;
  TCheckVerdict verdict;
  bool boxShown;
  Extended a, b;
  std::int32_t n, m;
};

TEST_F(CheckInputTest, StoresAndDecidesInOrder) {
  using enum TCheckVerdict;
  const TCheckCase cases[] = {
      // The window at start: empty interval, spin edits at 1, no rule. A and B are kept.
      {{"", "", "1", "1", -1}, InputError, true, kOldA, kOldB, 1, 1},
      {{"0", "1", "5", "10", 0}, Run, false, 0, 1, 5, 10},
      {{"-1", "1", "3", "4", 1}, Run, false, -1, 1, 3, 4},
      {{"2", "2", "1", "1", 1}, Run, false, 2, 2, 1, 1},  // equal ends are valid
      {{" .5", "5.", "1", "1", 0}, Run, false, 0.5L, 5, 1, 1},
      // Empty texts: A and B keep their values, the box shows, N and M are stored anyway.
      {{"", "1", "7", "8", 0}, InputError, true, kOldA, kOldB, 7, 8},
      {{"0", "", "7", "8", 0}, InputError, true, kOldA, kOldB, 7, 8},
      // Failed or reversed conversions: both ends stored before the verdict.
      {{"1", "0", "1", "1", 0}, InputError, true, 1, 0, 1, 1},
      {{"0,5", "1", "1", "1", 0}, InputError, true, 0, 1, 1, 1},
      {{"0.5 ", "1", "1", "1", 0}, InputError, true, 5, 1, 1, 1},
      {{"12x", "abc", "1", "1", 0}, InputError, true, 12, 0, 1, 1},
      {{"1e6000", "1", "1", "1", 0}, InputError, true, kInf, 1, 1, 1},
      // A bad interval with an empty degree and no rule: only the input-error box.
      {{"1", "0", "", "1", -1}, InputError, true, 1, 0, 0, 1},
      // Infinite ends that pass b >= a.
      {{"-1e6000", "1", "1", "1", 0}, Run, false, -kInf, 1, 1, 1},
      {{"0", "1e6000", "1", "1", 0}, Run, false, 0, kInf, 1, 1},
      // Degree and segment texts: values stored whatever the flags say.
      {{"0", "1", "12-", "3", 1}, Run, false, 0, 1, 12, 3},
      {{"0", "1", "7abc", "2x", 1}, Run, false, 0, 1, 7, 2},
      {{"0", "1", "$1F4", "0x7D0", 0}, Run, false, 0, 1, 500, 2000},
      // Silent refusals: no box.
      {{"0", "1", "", "1", 0}, Refused, false, 0, 1, 0, 1},
      {{"0", "1", "abc", "1", 0}, Refused, false, 0, 1, 0, 1},
      {{"0", "1", "1", " ", 0}, Refused, false, 0, 1, 1, 0},
      {{"0", "1", "-5", "10", 0}, Refused, false, 0, 1, -5, 10},
      {{"0", "1", "501", "1", 0}, Refused, false, 0, 1, 501, 1},
      {{"0", "1", "2147483648", "1", 0}, Refused, false, 0, 1, INT32_MIN, 1},
      {{"0", "1", "1", "2001", 0}, Refused, false, 0, 1, 1, 2001},
      {{"0", "1", "1", "1", -1}, Refused, false, 0, 1, 1, 1},
      {{"0", "1", "1", "1", 2}, Refused, false, 0, 1, 1, 1},
  };
  for (const TCheckCase& c : cases) {
    state_->A = kOldA;
    state_->B = kOldB;
    state_->N = kOldN;
    state_->M = kOldM;
    boxesShown_ = 0;
    const TCheckResult result = Check(c.texts);
    const std::string where = "a=\"" + c.texts.GetA + "\" b=\"" + c.texts.GetB + "\" n=\"" +
                              c.texts.GetN + "\" m=\"" + c.texts.GetM + "\" rule " +
                              std::to_string(c.texts.ItemIndex);
    EXPECT_EQ(result.Verdict, c.verdict) << where;
    EXPECT_EQ(boxesShown_, c.boxShown ? 1 : 0) << where;
    EXPECT_EQ(HexFloat(state_->A), HexFloat(c.a)) << where;
    EXPECT_EQ(HexFloat(state_->B), HexFloat(c.b)) << where;
    EXPECT_EQ(state_->N, c.n) << where;
    EXPECT_EQ(state_->M, c.m) << where;
    EXPECT_EQ(result.Refusal.empty(), c.verdict != Refused) << where;
  }
}

TEST_F(CheckInputTest, RefusalNamesTheValue) {
  EXPECT_NE(Check({"0", "1", "600", "1", 0}).Refusal.find("degree 600"), std::string::npos);
  EXPECT_NE(Check({"0", "1", "1", "3000", 0}).Refusal.find("segment count 3000"),
            std::string::npos);
  EXPECT_NE(Check({"0", "1", "0", "3000", 0}).Refusal.find("degree 0"), std::string::npos);
  EXPECT_NE(Check({"0", "1", "1", "1", -1}).Refusal.find("rule"), std::string::npos);
}

TEST_F(CheckInputTest, OverflowStopsTheCheckWhereItHappens) {
  // In GetA: nothing stored, nothing shown, the fields after it are not read.
  EXPECT_THROW(Check({"1e4933", "1", "5", "5", 0}), FloatingPointFault);
  EXPECT_EQ(state_->A, kOldA);
  EXPECT_EQ(state_->B, kOldB);
  EXPECT_EQ(state_->N, kOldN);
  EXPECT_EQ(state_->M, kOldM);
  EXPECT_EQ(boxesShown_, 0);
  // In GetB: A is already stored.
  EXPECT_THROW(Check({"-3", "1e4933", "5", "5", 0}), FloatingPointFault);
  EXPECT_EQ(state_->A, -3);
  EXPECT_EQ(state_->B, kOldB);
  EXPECT_EQ(state_->N, kOldN);
  EXPECT_EQ(boxesShown_, 0);
}

// The caller's x87 mode unmasks the denormal exception. Comparing a subnormal end raises it: the
// comparison must run in the engine's own mode, so that the caller is neither trapped (SIGFPE) nor
// left with the flag in its status word.
TEST_F(CheckInputTest, SubnormalEndsLeaveTheCallersArithmeticAlone) {
  const TInputTexts cases[] = {{"0", "1e-4940", "1", "1", 0},
                               {"-1e-4940", "0", "1", "1", 0},
                               {"2e-4940", "1e-4940", "1", "1", 0}};
  for (const TInputTexts& texts : cases) {
    std::fenv_t saved;
    std::fegetenv(&saved);
    const std::uint16_t denormalUnmasked = 0x037F & ~0x0002;
    asm volatile("fnclex\n\tfldcw %0" : : "m"(denormalUnmasked));
    const TCheckResult result = Check(texts);
    std::uint16_t control = 0;
    std::uint16_t status = 0;
    asm volatile("fnstcw %0\n\tfnstsw %1" : "=m"(control), "=m"(status));
    std::fesetenv(&saved);

    EXPECT_EQ(result.Verdict, texts.GetA[0] == '2' ? TCheckVerdict::InputError : TCheckVerdict::Run)
        << texts.GetA << " " << texts.GetB;
    EXPECT_EQ(control, denormalUnmasked) << texts.GetA << " " << texts.GetB;
    EXPECT_EQ(status & 0x3F, 0) << "x87 exception flags " << (status & 0x3F) << " after "
                                << texts.GetA << " " << texts.GetB;
  }
}

TEST_F(CheckInputTest, HugeDegreeTextIsRefused) {
  const TCheckResult result = Check({"0", "1", std::string(1 << 20, '9'), "1", 0});
  EXPECT_EQ(result.Verdict, TCheckVerdict::Refused);
  EXPECT_EQ(state_->N, 999999999);
}

}  // namespace
}  // namespace msapprox
