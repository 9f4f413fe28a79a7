-- VHDL generation from unstable

entity unstable is
  port(unstable_go, unstable_ready,  unstable_reset, unstable_clk: in bit;
     unstable_passed, unstable_run: out bit);
end unstable;

architecture unstable_a of unstable is
signal go, ready, X1, X2, X3, gonext, readynext, X1next, X2next, X3next :bit;

begin
-- state and output computation
process (unstable_clk,unstable_reset)
begin
  if (unstable_reset = '0') then 
    unstable_passed <= '0';
    unstable_run <= '0';

    X1 <= '1';
    X2 <= '0';
    X3 <= '0';
  elsif ( unstable_clk'event and unstable_clk='1') then 
    go <= unstable_go;
    ready <= unstable_ready;
  elsif ( unstable_clk'event and unstable_clk='0') then 
    unstable_passed <= (X1 and not X2 and not X3 and go) or (not X1 and not X2 and X3 and go and not ready);
    unstable_run <= (X3next);

    X1 <= X1next;
    X2 <= X2next;
    X3 <= X3next;
  end if;
end process;

-- future computation
  X1next <= (X2 and X3 and not go and not ready) or (not X2 and X3 and not go and not ready) or (not X2 and not X3 and not go);

  X2next <= (X2 and not ready) or (not X2 and go and not ready);

  X3next <= (X2 and ready) or (not X2 and X3 and ready) or (not X2 and not X3 and go and ready);

end unstable_a;

