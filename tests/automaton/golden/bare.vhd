-- VHDL generation from bare

entity bare is
  port( bare_reset, bare_clk: in bit
     );
end bare;

architecture bare_a of bare is
signal X1, X2, X1next, X2next :bit;

begin
-- state and output computation
process (bare_clk,bare_reset)
begin
  if (bare_reset = '0') then 

    X1 <= '1';
    X2 <= '0';
  elsif ( bare_clk'event and bare_clk='1') then 
  elsif ( bare_clk'event and bare_clk='0') then 

    X1 <= X1next;
    X2 <= X2next;
  end if;
end process;

-- future computation
  X1next <= (X2);

  X2next <= (not X2);

end bare_a;

