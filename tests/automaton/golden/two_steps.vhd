-- VHDL generation from two

entity two is
  port(two_a,  two_reset, two_clk: in bit;
     two_o: out bit);
end two;

architecture two_a of two is
signal a, X1, X2, anext, X1next, X2next :bit;

begin
-- state and output computation
process (two_clk,two_reset)
begin
  if (two_reset = '0') then 
    two_o <= '0';

    X1 <= '1';
    X2 <= '0';
  elsif ( two_clk'event and two_clk='1') then 
    a <= two_a;
  elsif ( two_clk'event and two_clk='0') then 
    two_o <= (X2next);

    X1 <= X1next;
    X2 <= X2next;
  end if;
end process;

-- future computation
  X1next <= (not a);

  X2next <= (a);

end two_a;

