#include "utils/g_time.h"

#include <sys/resource.h>

// ---------------------------------------------------------------------------
// Process times

g_process_handle g_current_process() { return RUSAGE_SELF; }

uint32_t g_process_user_ms(g_process_handle process) {
  struct rusage usage = {};
  if (getrusage(process, &usage) != 0) return 0;
  const uint64_t ms = static_cast<uint64_t>(usage.ru_utime.tv_sec) * 1000u +
                      static_cast<uint64_t>(usage.ru_utime.tv_usec) / 1000u;
  return static_cast<uint32_t>(ms);
}

// The process handle is set here too, so that a Stop before any Go reads the
// calling process instead of an unset field.
g_chrono::g_chrono() : process(g_current_process()), start_ms(0), cumul_ms(0) {}

void g_chrono::Go() {
  process = g_current_process();
  start_ms = g_process_user_ms(process);
}

// Unsigned arithmetic: the difference stays right across a wrap of the
// 32-bit millisecond count.
uint32_t g_chrono::Stop() const { return g_process_user_ms(process) - start_ms; }

void g_chrono::StopAndAdd() { cumul_ms += Stop(); }

int g_chrono::Get() const { return static_cast<int>(Stop()); }

int g_chrono::CumulGet() const { return static_cast<int>(cumul_ms); }

int g_chrono::resolution() const { return 1000; }

// ---------------------------------------------------------------------------
// Calendar

const std::string internal_g_time_jour[7] = {
    "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"};

const std::string internal_g_time_mois[12] = {
    "Janvier", "Fevrier", "Mars",      "Avril",   "Mai",      "Juin",
    "Juillet", "Aout",    "Septembre", "Octobre", "Novembre", "Decembre"};

namespace {

const int month_lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Day number of 1 January of year y >= 1, in 64 bits so that the year after
// the last representable one can be compared too.
int64_t first_day_of_year(int64_t y) {
  return 365 * y + y / 4 - y / 100 + y / 400 -
         g_annee_bissextile(static_cast<int>(y % 400)) - 1;
}

// Floor division and remainder, right for negative numerators too.
int64_t floor_div(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

int g_annee_bissextile(int y) {
  if ((y & 3) != 0) return 0;
  if (y % 100 != 0) return 1;
  return y % 400 == 0 ? 1 : 0;
}

int g_nb_jours_annee_courante(int d, int m, int y) {
  const int t = m <= 7 ? 31 * m - (m - 1) / 2 - 31 : 31 * m - (m - 8) / 2 - 34;
  if (m <= 2) return t + d - 1;
  return (g_annee_bissextile(y) ? t - 1 : t - 2) + d - 1;
}

int g_nb_jours(int d, int m, int y) {
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > 31) return -1;
  const int64_t n = first_day_of_year(y) + g_nb_jours_annee_courante(d, m, y);
  if (n > INT32_MAX) return -1;
  return static_cast<int>(n);
}

void g_datecomplete(int n, int* d, int* m, int* y) {
  if (n < 364) {  // before 1 January of year 1: no date
    *d = *m = *y = 0;
    return;
  }
  // Estimate the year from the mean year length, then correct the estimate
  // (it can be one off around 1 January).
  int64_t year = static_cast<int64_t>(n / 365.242191);
  if (year < 1) year = 1;
  while (year > 1 && first_day_of_year(year) > n) --year;
  while (first_day_of_year(year + 1) <= n) ++year;

  int day = static_cast<int>(n - first_day_of_year(year)) + 1;  // from 1
  const int leap = g_annee_bissextile(static_cast<int>(year % 400));
  int month = 0;
  for (;;) {
    const int length = month_lengths[month] + (month == 1 ? leap : 0);
    if (day <= length || month == 11) break;
    day -= length;
    ++month;
  }
  *d = day;
  *m = month + 1;
  *y = static_cast<int>(year);
}

int g_numero_semaine(int n) {
  int d = 0, m = 0, y = 0;
  g_datecomplete(n, &d, &m, &y);
  const int j1 = g_nb_jours(1, 1, y);
  if (j1 < 0) return 0;  // no date for n
  // Days from 1 January to the first Monday on or after it.
  int k = 7 - j1 % 7;
  if (k == 7) k = 0;
  return (n - (j1 + k) + 7) / 7 + (k >= 4 ? 1 : 0);
}

void g_date_of_time(int64_t seconds, int* s, int* min, int* h, int* d, int* m,
                    int* y) {
  // 82800 = 23 hours: the day starts at 23:00 UTC of the previous UTC day.
  const int64_t shifted = seconds - 82800;
  const int64_t day_number = floor_div(shifted, 86400) + 719527;
  const int64_t r = shifted - floor_div(shifted, 86400) * 86400;
  g_datecomplete(static_cast<int>(day_number), d, m, y);
  *s = static_cast<int>(r % 60);
  *min = static_cast<int>((r / 60) % 60);
  *h = static_cast<int>((r / 60) / 60);
}

void g_date_aujourdhui(int* s, int* min, int* h, int* d, int* m, int* y) {
  struct timeval now = {};
  gettimeofday(&now, nullptr);
  g_date_of_time(static_cast<int64_t>(now.tv_sec), s, min, h, d, m, y);
}

std::string g_time_jour(int i) {
  if (i < 0 || i > 6) return "";
  return internal_g_time_jour[i];
}

std::string g_time_mois(int i) {
  if (i < 0 || i > 11) return "";
  return internal_g_time_mois[i];
}
