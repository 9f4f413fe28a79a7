-- VHDL generation from drill

LIBRARY ieee;
USE ieee.std_logic_1164.all;
entity drill is
  port(drill_up, drill_down, drill_go,  drill_reset, drill_clk: in std_logic;
     drill_motor_down, drill_motor_up, drill_cycles, drill_warning, drill_EXPORTED_ZX1, drill_EXPORTED_RE1, drill_EXPORTED_ZX2, drill_EXPORTED_RE2, drill_EXPORTED_ZX3, drill_EXPORTED_RE3: out std_logic);
end drill;

architecture drill_a of drill is
signal up, down, go, X1, X2, X3, upnext, downnext, gonext, X1next, X2next, X3next :std_logic;

begin
-- state and output computation
process (drill_clk,drill_reset)
begin
  if (drill_reset = '0') then 
    drill_motor_down <= '0';
    drill_motor_up <= '0';
    drill_cycles <= '0';
    drill_warning <= '0';
    drill_EXPORTED_ZX1 <= '0';
    drill_EXPORTED_RE1 <= '0';
    drill_EXPORTED_ZX2 <= '0';
    drill_EXPORTED_RE2 <= '0';
    drill_EXPORTED_ZX3 <= '0';
    drill_EXPORTED_RE3 <= '0';

    X1 <= '1';
    X2 <= '0';
    X3 <= '0';
  elsif ( drill_clk'event and drill_clk='1') then 
    up <= drill_up;
    down <= drill_down;
    go <= drill_go;
  elsif ( drill_clk'event and drill_clk='0') then 
    drill_motor_down <= (X2next);
    drill_motor_up <= (X3next);
    drill_cycles <= (not X1 and X2 and not X3 and down);
    drill_warning <= (X2next and not up);
    drill_EXPORTED_ZX1 <= (X1next);
    drill_EXPORTED_RE1 <= (not X1 and not X2 and X3 and up and not down);
    drill_EXPORTED_ZX2 <= (X2next);
    drill_EXPORTED_RE2 <= (X1 and not X2 and not X3 and up and go);
    drill_EXPORTED_ZX3 <= (X3next);
    drill_EXPORTED_RE3 <= (not X1 and X2 and not X3 and down);

    X1 <= X1next;
    X2 <= X2next;
    X3 <= X3next;
  end if;
end process;

-- future computation
  X1next <= (X3 and up and not down) or (not X2 and not X3 and not go) or (not X2 and not X3 and not up);

  X2next <= (X2 and not down) or (not X2 and not X3 and up and go);

  X3next <= (X2 and down) or (X3 and not up) or (X3 and down);

end drill_a;

