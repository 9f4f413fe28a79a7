-- VHDL generation from k

entity k is
  port(k_a,  k_reset, k_clk: in bit;
     k_on, k_off, k_same: out bit);
end k;

architecture k_a of k is
signal a, X1, anext, X1next :bit;

begin
-- state and output computation
process (k_clk,k_reset)
begin
  if (k_reset = '0') then 
    k_on <= '0';
    k_off <= '0';
    k_same <= '0';

    X1 <= '1';
  elsif ( k_clk'event and k_clk='1') then 
    a <= k_a;
  elsif ( k_clk'event and k_clk='0') then 
    k_on <= '1';
    k_off <= '0';
    k_same <= (X1);

    X1 <= X1next;
  end if;
end process;

-- future computation
  X1next <= '1';

end k_a;

