-- VHDL generation from machines

LIBRARY ieee;
USE ieee.std_logic_1164.all;
entity machines is
  port(machines_start, machines_stop, machines_key,  machines_reset, machines_clk: in std_logic;
     machines_motor, machines_light, machines_beep, machines_EXPORTED_ZX1, machines_EXPORTED_RE1, machines_EXPORTED_ZX2, machines_EXPORTED_RE2, machines_EXPORTED_ZX10, machines_EXPORTED_RE10, machines_EXPORTED_ZX11, machines_EXPORTED_RE11: out std_logic);
end machines;

architecture machines_a of machines is
signal start, stop, key, X1, X2, X10, X11, startnext, stopnext, keynext, X1next, X2next, X10next, X11next :std_logic;

begin
-- state and output computation
process (machines_clk,machines_reset)
begin
  if (machines_reset = '0') then 
    machines_motor <= '0';
    machines_light <= '0';
    machines_beep <= '0';
    machines_EXPORTED_ZX1 <= '0';
    machines_EXPORTED_RE1 <= '0';
    machines_EXPORTED_ZX2 <= '0';
    machines_EXPORTED_RE2 <= '0';
    machines_EXPORTED_ZX10 <= '0';
    machines_EXPORTED_RE10 <= '0';
    machines_EXPORTED_ZX11 <= '0';
    machines_EXPORTED_RE11 <= '0';

    X1 <= '1';
    X2 <= '0';
    X10 <= '1';
    X11 <= '0';
  elsif ( machines_clk'event and machines_clk='1') then 
    start <= machines_start;
    stop <= machines_stop;
    key <= machines_key;
  elsif ( machines_clk'event and machines_clk='0') then 
    machines_motor <= (X2next);
    machines_light <= (X11next and not stop);
    machines_beep <= (X1 and not X2 and X10 and not X11 and key) or (not X1 and X2 and X10 and not X11 and key);
    machines_EXPORTED_ZX1 <= (X1next);
    machines_EXPORTED_RE1 <= (not X1 and X2 and X10 and not X11 and stop) or (not X1 and X2 and not X10 and X11 and stop);
    machines_EXPORTED_ZX2 <= (X2next);
    machines_EXPORTED_RE2 <= (X1 and not X2 and X10 and not X11 and start and not stop) or (X1 and not X2 and not X10 and X11 and start and not stop);
    machines_EXPORTED_ZX10 <= (X10next);
    machines_EXPORTED_RE10 <= (X1 and not X2 and not X10 and X11 and not key) or (not X1 and X2 and not X10 and X11 and not key);
    machines_EXPORTED_ZX11 <= (X11next);
    machines_EXPORTED_RE11 <= (X1 and not X2 and X10 and not X11 and key) or (not X1 and X2 and X10 and not X11 and key);

    X1 <= X1next;
    X2 <= X2next;
    X10 <= X10next;
    X11 <= X11next;
  end if;
end process;

-- future computation
  X1next <= (stop) or (not X2 and not start);

  X2next <= (X2 and not stop) or (start and not stop);

  X10next <= (not key);

  X11next <= (key);

end machines_a;

