-- VHDL generation from cycle2

LIBRARY ieee;
USE ieee.std_logic_1164.all;
entity cycle2 is
  port(cycle2_b,  cycle2_reset, cycle2_clk: in std_logic;
     cycle2_lamp, cycle2_EXPORTED_ZX1, cycle2_EXPORTED_RE1, cycle2_EXPORTED_ZX2, cycle2_EXPORTED_RE2: out std_logic);
end cycle2;

architecture cycle2_a of cycle2 is
signal b, X1, X2, bnext, X1next, X2next :std_logic;

begin
-- state and output computation
process (cycle2_clk,cycle2_reset)
begin
  if (cycle2_reset = '0') then 
    cycle2_lamp <= '0';
    cycle2_EXPORTED_ZX1 <= '0';
    cycle2_EXPORTED_RE1 <= '0';
    cycle2_EXPORTED_ZX2 <= '0';
    cycle2_EXPORTED_RE2 <= '0';

    X1 <= '1';
    X2 <= '0';
  elsif ( cycle2_clk'event and cycle2_clk='1') then 
    b <= cycle2_b;
  elsif ( cycle2_clk'event and cycle2_clk='0') then 
    cycle2_lamp <= (X2next);
    cycle2_EXPORTED_ZX1 <= (X1next);
    cycle2_EXPORTED_RE1 <= (not X1 and X2 and not b);
    cycle2_EXPORTED_ZX2 <= (X2next);
    cycle2_EXPORTED_RE2 <= (X1 and not X2 and b);

    X1 <= X1next;
    X2 <= X2next;
  end if;
end process;

-- future computation
  X1next <= (not b);

  X2next <= (b);

end cycle2_a;

