-- VHDL generation from unstable

LIBRARY ieee;
USE ieee.std_logic_1164.all;
entity unstable is
  port(unstable_go, unstable_ready,  unstable_reset, unstable_clk: in std_logic;
     unstable_passed, unstable_run, unstable_EXPORTED_ZX1, unstable_EXPORTED_RE1, unstable_EXPORTED_ZX2, unstable_EXPORTED_RE2, unstable_EXPORTED_ZX3, unstable_EXPORTED_RE3: out std_logic);
end unstable;

architecture unstable_a of unstable is
signal go, ready, X1, X2, X3, gonext, readynext, X1next, X2next, X3next :std_logic;

begin
-- state and output computation
process (unstable_clk,unstable_reset)
begin
  if (unstable_reset = '0') then 
    unstable_passed <= '0';
    unstable_run <= '0';
    unstable_EXPORTED_ZX1 <= '0';
    unstable_EXPORTED_RE1 <= '0';
    unstable_EXPORTED_ZX2 <= '0';
    unstable_EXPORTED_RE2 <= '0';
    unstable_EXPORTED_ZX3 <= '0';
    unstable_EXPORTED_RE3 <= '0';

    X1 <= '1';
    X2 <= '0';
    X3 <= '0';
  elsif ( unstable_clk'event and unstable_clk='1') then 
    go <= unstable_go;
    ready <= unstable_ready;
  elsif ( unstable_clk'event and unstable_clk='0') then 
    unstable_passed <= (X1 and not X2 and not X3 and go);
    unstable_run <= (X3next);
    unstable_EXPORTED_ZX1 <= (X1next);
    unstable_EXPORTED_RE1 <= (not X1 and not X2 and X3 and not ready);
    unstable_EXPORTED_ZX2 <= (X2next);
    unstable_EXPORTED_RE2 <= (X1 and not X2 and not X3 and go);
    unstable_EXPORTED_ZX3 <= (X3next);
    unstable_EXPORTED_RE3 <= (not X1 and X2 and not X3 and ready);

    X1 <= X1next;
    X2 <= X2next;
    X3 <= X3next;
  end if;
end process;

-- future computation
  X1next <= (X3 and not ready) or (not X2 and not X3 and not go);

  X2next <= (X2 and not ready) or (not X2 and not X3 and go);

  X3next <= (X2 and ready) or (X3 and ready);

end unstable_a;

