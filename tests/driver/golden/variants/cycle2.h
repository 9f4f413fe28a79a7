/* Declares cycle2 reset and step functions with outputs ZX1, RE1, ZX2, RE2 after lamp. */
extern void cycle2_reset_automaton(int cycle2_b, int *cycle2_lamp, int *cycle2_EXPORTED_ZX1, int *cycle2_EXPORTED_RE1, int *cycle2_EXPORTED_ZX2, int *cycle2_EXPORTED_RE2);

extern void cycle2_automaton(int cycle2_b, int *cycle2_lamp, int *cycle2_EXPORTED_ZX1, int *cycle2_EXPORTED_RE1, int *cycle2_EXPORTED_ZX2, int *cycle2_EXPORTED_RE2);
