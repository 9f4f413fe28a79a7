-- VHDL generation from tank

entity tank is
  port(tank_low, tank_high,  tank_reset, tank_clk: in bit;
     tank_pump: out bit);
end tank;

architecture tank_a of tank is
signal low, high, X1, X2, lownext, highnext, X1next, X2next :bit;

begin
-- state and output computation
process (tank_clk,tank_reset)
begin
  if (tank_reset = '0') then 
    tank_pump <= '0';

    X1 <= '1';
    X2 <= '0';
  elsif ( tank_clk'event and tank_clk='1') then 
    low <= tank_low;
    high <= tank_high;
  elsif ( tank_clk'event and tank_clk='0') then 
    tank_pump <= (X2next);

    X1 <= X1next;
    X2 <= X2next;
  end if;
end process;

-- future computation
  X1next <= (not low and high) or (not X2 and not low);

  X2next <= (X2 and not high) or (low);

end tank_a;

