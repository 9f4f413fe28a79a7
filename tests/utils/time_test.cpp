#include <gtest/gtest.h>

#include <sys/resource.h>
#include <time.h>

#include <cstdint>
#include <string>

#include "utils/g_time.h"

namespace {

// The process's user CPU time, the quantity the chronometer reads: a spin
// measured by thread CPU time could count kernel time the chronometer leaves
// out, and fall short of its target on a loaded machine.
int64_t user_cpu_ms() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<int64_t>(usage.ru_utime.tv_sec) * 1000 + usage.ru_utime.tv_usec / 1000;
}

// Keeps the processor busy in user mode for `ms` milliseconds of CPU time.
void spin_cpu(int64_t ms) {
  volatile uint64_t sink = 0;
  const int64_t end = user_cpu_ms() + ms;
  while (user_cpu_ms() < end)
    for (int i = 0; i < 100000; ++i) sink = sink + static_cast<uint64_t>(i);
}

// The date of day number n as "d/m/y".
std::string date_of(int n) {
  int d = -1, m = -1, y = -1;
  g_datecomplete(n, &d, &m, &y);
  return std::to_string(d) + "/" + std::to_string(m) + "/" + std::to_string(y);
}

}  // namespace

TEST(Chronometer, MeasuresUserCpuTimeNotWallTime) {
  g_chrono chrono;
  chrono.Go();
  spin_cpu(300);
  const uint32_t after_spin = chrono.Stop();
  EXPECT_GE(after_spin, 200u);
  EXPECT_LE(after_spin, 2000u);

  usleep(300000);  // wall time passes, almost no CPU time
  const uint32_t after_sleep = chrono.Stop();
  EXPECT_GE(after_sleep, after_spin);
  EXPECT_LT(after_sleep - after_spin, 100u);
  EXPECT_GE(static_cast<uint32_t>(chrono.Get()), after_sleep);
  EXPECT_EQ(chrono.resolution(), 1000);
}

TEST(Chronometer, StopAndAddCumulates) {
  g_chrono chrono;
  EXPECT_EQ(chrono.CumulGet(), 0);
  chrono.Go();
  spin_cpu(50);
  chrono.StopAndAdd();
  const int first = chrono.CumulGet();
  EXPECT_GE(first, 40);
  chrono.StopAndAdd();
  EXPECT_GE(chrono.CumulGet(), 2 * first);
}

TEST(Calendar, LeapYearsAndDayNumbers) {
  EXPECT_EQ(g_annee_bissextile(2000), 1);
  EXPECT_EQ(g_annee_bissextile(2024), 1);
  EXPECT_EQ(g_annee_bissextile(1900), 0);
  EXPECT_EQ(g_annee_bissextile(2023), 0);

  EXPECT_EQ(g_nb_jours(1, 1, 1), 364);
  EXPECT_EQ(g_nb_jours(1, 1, 1970), 719526);
  EXPECT_EQ(g_nb_jours(13, 12, 2026), 740326);
  EXPECT_EQ(740326 % 7, 6);  // a Sunday
  EXPECT_EQ(g_nb_jours(0, 1, 2000), -1);
  EXPECT_EQ(g_nb_jours(32, 1, 2000), -1);
  EXPECT_EQ(g_nb_jours(1, 13, 2000), -1);
  EXPECT_EQ(g_nb_jours(1, 0, 2000), -1);
  EXPECT_EQ(g_nb_jours(1, 1, 0), -1);
  EXPECT_EQ(g_nb_jours(1, 1, 2147483647), -1);  // beyond the int range
  // The day is not compared with the month's length.
  EXPECT_EQ(g_nb_jours(31, 2, 2023), g_nb_jours(3, 3, 2023));
  EXPECT_EQ(g_nb_jours(31, 2, 2024), g_nb_jours(2, 3, 2024));

  const int first_days[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(g_nb_jours_annee_courante(1, m, 2023), first_days[m - 1]) << m;
    EXPECT_EQ(g_nb_jours_annee_courante(1, m, 2024), first_days[m - 1] + (m >= 3)) << m;
  }
}

TEST(Calendar, DatesOfDayNumbers) {
  EXPECT_EQ(date_of(719526), "1/1/1970");
  EXPECT_EQ(date_of(740326), "13/12/2026");
  EXPECT_EQ(date_of(364), "1/1/1");
  EXPECT_EQ(date_of(365), "2/1/1");
  EXPECT_EQ(date_of(363), "0/0/0");  // before year 1: no date
}

TEST(Calendar, DayNumbersAndDatesAreInverse) {
  // Every day from 1 January of year 1 to 2100.
  const int last = g_nb_jours(31, 12, 2100);
  for (int n = 364; n <= last; ++n) {
    int d, m, y;
    g_datecomplete(n, &d, &m, &y);
    ASSERT_EQ(g_nb_jours(d, m, y), n) << n;
  }
  // Year ends up to a far future, where the year estimate alone is one too
  // high for some 31 Decembers.
  for (int y = 2101; y <= 200000; y += 7) {
    const std::string year = "/" + std::to_string(y);
    ASSERT_EQ(date_of(g_nb_jours(1, 1, y)), "1/1" + year);
    ASSERT_EQ(date_of(g_nb_jours(31, 12, y)), "31/12" + year);
    ASSERT_EQ(date_of(g_nb_jours(28, 2, y) + 1), (g_annee_bissextile(y) ? "29/2" : "1/3") + year);
  }
}

TEST(Calendar, WeekNumbers) {
  const struct {
    int d, m, y, week;
  } cases[] = {
      {1, 1, 2021, 0},  {3, 1, 2021, 0},  {4, 1, 2021, 1},  // starts on a Friday
      {1, 1, 2026, 1},  {4, 1, 2026, 1},  {5, 1, 2026, 2},  // starts on a Thursday
      {1, 1, 2024, 1},  {7, 1, 2024, 1},  {8, 1, 2024, 2},  // starts on a Monday
      {31, 12, 2024, 53},
  };
  for (const auto& c : cases)
    EXPECT_EQ(g_numero_semaine(g_nb_jours(c.d, c.m, c.y)), c.week)
        << c.d << "/" << c.m << "/" << c.y;
}

TEST(Calendar, Names) {
  EXPECT_EQ(g_time_jour(0), "Lundi");
  EXPECT_EQ(g_time_jour(6), "Dimanche");
  EXPECT_EQ(g_time_jour(7), "");
  EXPECT_EQ(g_time_jour(-1), "");
  EXPECT_EQ(g_time_mois(0), "Janvier");
  EXPECT_EQ(g_time_mois(1), "Fevrier");
  EXPECT_EQ(g_time_mois(11), "Decembre");
  EXPECT_EQ(g_time_mois(12), "");
  EXPECT_EQ(g_time_mois(-1), "");
}

TEST(Calendar, DateAndTimeOneHourEastOfUtc) {
  const struct {
    int64_t seconds;
    int s, min, h, d, m, y;
  } cases[] = {
      {1797176658, 18, 44, 16, 13, 12, 2026},  // 2026-12-13 15:44:18 UTC
      {0, 0, 0, 1, 1, 1, 1970},
      {82799, 59, 59, 23, 1, 1, 1970},
      {82800, 0, 0, 0, 2, 1, 1970},
      {4102441200, 0, 0, 0, 1, 1, 2100},  // beyond 32-bit seconds
  };
  for (const auto& c : cases) {
    int s, min, h, d, m, y;
    g_date_of_time(c.seconds, &s, &min, &h, &d, &m, &y);
    EXPECT_EQ(s, c.s) << c.seconds;
    EXPECT_EQ(min, c.min) << c.seconds;
    EXPECT_EQ(h, c.h) << c.seconds;
    EXPECT_EQ(d, c.d) << c.seconds;
    EXPECT_EQ(m, c.m) << c.seconds;
    EXPECT_EQ(y, c.y) << c.seconds;
  }

  int s, min, h, d, m, y;
  g_date_aujourdhui(&s, &min, &h, &d, &m, &y);
  EXPECT_GE(y, 2024);
  EXPECT_TRUE(m >= 1 && m <= 12 && d >= 1 && d <= 31 && h < 24 && min < 60 && s < 60);
}
