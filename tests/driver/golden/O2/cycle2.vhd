-- VHDL generation from cycle2

entity cycle2 is
  port(cycle2_b,  cycle2_reset, cycle2_clk: in bit;
     cycle2_lamp: out bit);
end cycle2;

architecture cycle2_a of cycle2 is
signal b, X1, X2, bnext, X1next, X2next :bit;

begin
-- state and output computation
process (cycle2_clk,cycle2_reset)
begin
  if (cycle2_reset = '0') then 
    cycle2_lamp <= '0';

    X1 <= '1';
    X2 <= '0';
  elsif ( cycle2_clk'event and cycle2_clk='1') then 
    b <= cycle2_b;
  elsif ( cycle2_clk'event and cycle2_clk='0') then 
    cycle2_lamp <= (X2next);

    X1 <= X1next;
    X2 <= X2next;
  end if;
end process;

-- future computation
  X1next <= (not b);

  X2next <= (b);

end cycle2_a;

