-- VHDL generation by tovk from two grafcet

LIBRARY ieee;
USE ieee.std_logic_1164.all;

entity two is
  port(a,  reset, clk: in std_logic;
     o: out std_logic);
end two;

architecture two_a of two is
signal X1, X2, X1next, X2next :std_logic;

begin
-- state and output computation
process (clk,reset,a)
begin
  if (reset = '0') then 
    o <= '0';

    X1 <= (not a);
    X2 <= (a);
  elsif ( clk'event and clk='1') then 
    o <= (X2next);

    X1 <= X1next;
    X2 <= X2next;
  end if;
end process;

-- future computation
  X1next <= (not a);

  X2next <= (a);

end two_a;

