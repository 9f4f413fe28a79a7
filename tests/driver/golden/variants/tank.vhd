-- VHDL generation from tank

LIBRARY ieee;
USE ieee.std_logic_1164.all;
entity tank is
  port(tank_low, tank_high,  tank_reset, tank_clk: in std_logic;
     tank_pump, tank_EXPORTED_ZX1, tank_EXPORTED_RE1, tank_EXPORTED_ZX2, tank_EXPORTED_RE2: out std_logic);
end tank;

architecture tank_a of tank is
signal low, high, X1, X2, lownext, highnext, X1next, X2next :std_logic;

begin
-- state and output computation
process (tank_clk,tank_reset)
begin
  if (tank_reset = '0') then 
    tank_pump <= '0';
    tank_EXPORTED_ZX1 <= '0';
    tank_EXPORTED_RE1 <= '0';
    tank_EXPORTED_ZX2 <= '0';
    tank_EXPORTED_RE2 <= '0';

    X1 <= '1';
    X2 <= '0';
  elsif ( tank_clk'event and tank_clk='1') then 
    low <= tank_low;
    high <= tank_high;
  elsif ( tank_clk'event and tank_clk='0') then 
    tank_pump <= (X2next);
    tank_EXPORTED_ZX1 <= (X1next);
    tank_EXPORTED_RE1 <= (not X1 and X2 and not low and high);
    tank_EXPORTED_ZX2 <= (X2next);
    tank_EXPORTED_RE2 <= (X1 and not X2 and low);

    X1 <= X1next;
    X2 <= X2next;
  end if;
end process;

-- future computation
  X1next <= (not low and high) or (not X2 and not low);

  X2next <= (low) or (X2 and not high);

end tank_a;

