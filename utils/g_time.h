// CPU-time chronometer and calendar functions.
//
// g_chrono measures the processor time that the process spends in user mode,
// in milliseconds (not wall time): Go() marks the start, Stop() reads the
// user time elapsed since.
//
// The calendar counts days with one integer, the day number: 1 January of
// year 1 is day 364, 1 January 1970 is day 719526, and the remainder of a day
// number divided by 7 is its weekday (0 Monday .. 6 Sunday).
//
// The time of day and the waits are those of the platform: gettimeofday
// (<sys/time.h>) and usleep (<unistd.h>), included here for the callers.
#ifndef TOVK_UTILS_G_TIME_H
#define TOVK_UTILS_G_TIME_H

#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <string>

// ---------------------------------------------------------------------------
// Process times: a small layer over getrusage.

typedef int g_process_handle;

// A handle of the calling process.
g_process_handle g_current_process();
// The user-mode processor time of the process, in milliseconds, modulo 2^32.
uint32_t g_process_user_ms(g_process_handle process);

class g_chrono {
 public:
  g_chrono();

  void Go();                 // marks the start: the user time now
  uint32_t Stop() const;     // user ms since Go; changes nothing
  void StopAndAdd();         // adds the ms since Go to the cumulated total
  int Get() const;           // as Stop, as an int
  int CumulGet() const;      // the cumulated total
  int resolution() const;    // 1000 units per second

 private:
  g_process_handle process;  // the measured process, stored by Go
  uint32_t start_ms;         // user time when Go ran
  uint32_t cumul_ms;         // total added by StopAndAdd
};

// ---------------------------------------------------------------------------
// Calendar.  Days of the month 1..31, months 1..12.

extern const std::string internal_g_time_jour[7];   // "Lundi" .. "Dimanche"
extern const std::string internal_g_time_mois[12];  // "Janvier" .. "Decembre"

int g_annee_bissextile(int y);  // 1 for a Gregorian leap year, else 0
// Day of the year counted from 0 for 1 January (arguments not checked).
int g_nb_jours_annee_courante(int d, int m, int y);
// Day number of a date; -1 when y < 1, m outside 1..12, d outside 1..31 or
// the day number does not fit in an int.  The day is not compared with the
// month's length: 31 February counts as 3 March (2 March in a leap year).
int g_nb_jours(int d, int m, int y);
// The date of day number n; 0, 0, 0 for a day number before 1 January of
// year 1 (n < 364).
void g_datecomplete(int n, int* d, int* m, int* y);
// Week number of day number n: weeks run Monday to Sunday; the first Monday
// of the year starts week 1, or week 2 when 1 January is a Tuesday, Wednesday
// or Thursday; the count runs on to the end of December (up to 53).
int g_numero_semaine(int n);
// Current second, minute, hour, day, month and year, at the fixed offset of
// one hour east of UTC (no seasonal change).
void g_date_aujourdhui(int* s, int* min, int* h, int* d, int* m, int* y);
// The same fields for a time given in seconds since 1970-01-01 00:00 UTC.
void g_date_of_time(int64_t seconds, int* s, int* min, int* h, int* d, int* m,
                    int* y);
std::string g_time_jour(int i);  // day name, "" outside 0..6
std::string g_time_mois(int i);  // month name, "" outside 0..11

#endif
