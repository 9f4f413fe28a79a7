/* Declares tank reset and step functions with outputs ZX1, RE1, ZX2, RE2 after pump. */
extern void tank_reset_automaton(int tank_low, int tank_high, int *tank_pump, int *tank_EXPORTED_ZX1, int *tank_EXPORTED_RE1, int *tank_EXPORTED_ZX2, int *tank_EXPORTED_RE2);

extern void tank_automaton(int tank_low, int tank_high, int *tank_pump, int *tank_EXPORTED_ZX1, int *tank_EXPORTED_RE1, int *tank_EXPORTED_ZX2, int *tank_EXPORTED_RE2);
