-- VHDL generation from parallel

entity parallel is
  port(parallel_go, parallel_full, parallel_hot,  parallel_reset, parallel_clk: in bit;
     parallel_fill, parallel_heat, parallel_ready: out bit);
end parallel;

architecture parallel_a of parallel is
signal go, full, hot, X1, X2, X3, X4, X5, X6, gonext, fullnext, hotnext, X1next, X2next, X3next, X4next, X5next, X6next :bit;

begin
-- state and output computation
process (parallel_clk,parallel_reset)
begin
  if (parallel_reset = '0') then 
    parallel_fill <= '0';
    parallel_heat <= '0';
    parallel_ready <= '0';

    X1 <= '1';
    X2 <= '0';
    X3 <= '0';
    X4 <= '0';
    X5 <= '0';
    X6 <= '0';
  elsif ( parallel_clk'event and parallel_clk='1') then 
    go <= parallel_go;
    full <= parallel_full;
    hot <= parallel_hot;
  elsif ( parallel_clk'event and parallel_clk='0') then 
    parallel_fill <= (X2next);
    parallel_heat <= (X4next);
    parallel_ready <= (X1 and not X2 and not X3 and not X4 and not X5 and not X6 and go and full and hot) or (not X1 and X2 and not X3 and X4 and not X5 and not X6 and full and hot) or (not X1 and X2 and not X3 and not X4 and X5 and not X6 and full) or (not X1 and not X2 and X3 and X4 and not X5 and not X6 and hot);

    X1 <= X1next;
    X2 <= X2next;
    X3 <= X3next;
    X4 <= X4next;
    X5 <= X5next;
    X6 <= X6next;
  end if;
end process;

-- future computation
  X1next <= (X3 and X4 and X5 and X6 and not go) or (X3 and X4 and X5 and not X6 and not go and full) or (X3 and X4 and X5 and not X6 and not go and not full and hot) or (X3 and X4 and not X5 and X6 and not go) or (X3 and X4 and not X5 and not X6 and not go and hot) or (X3 and not X4 and X5 and X6 and not go) or (X3 and not X4 and X5 and not X6 and not go and full) or (X3 and not X4 and X5 and not X6 and not go and not full and hot) or (X3 and not X4 and not X5 and not go) or (not X3 and X4 and X5 and X6 and not go) or (not X3 and X4 and X5 and not X6 and not go and full) or (not X3 and X4 and not X5 and X6 and not go) or (not X3 and X4 and not X5 and not X6 and not go and full and hot) or (not X3 and not X4 and X5 and X6 and not go) or (not X3 and not X4 and X5 and not X6 and not go and full) or (not X3 and not X4 and not X5 and not go);

  X2next <= (X3 and X4 and X5 and not full) or (X3 and not X4 and X5 and not full) or (X3 and not X4 and not X5 and not X6 and go and not full) or (not X3 and X4 and not full) or (not X3 and not X4 and X5 and not full) or (not X3 and not X4 and not X5 and not X6 and go and not full);

  X3next <= (X3 and not hot) or (not X3 and X4 and full and not hot) or (not X3 and not X4 and not X5 and not X6 and go and full and not hot);

  X4next <= (X4 and not hot) or (not X4 and not X5 and not X6 and go and not hot);

  X5next <= (X3 and X4 and X5 and not full) or (X3 and not X4 and X5 and not full) or (X3 and not X4 and not X5 and not X6 and go and not full and hot) or (not X3 and X4 and X5 and not full) or (not X3 and X4 and not X5 and not full and hot) or (not X3 and not X4 and X5 and not full) or (not X3 and not X4 and not X5 and not X6 and go and not full and hot);

  X6next <= (X3 and X5 and X6 and go) or (X3 and X5 and not X6 and go and full) or (X3 and X5 and not X6 and go and not full and hot) or (X3 and not X5 and X6 and go) or (X3 and not X5 and not X6 and go and hot) or (not X3 and X5 and X6 and go) or (not X3 and X5 and not X6 and go and full) or (not X3 and not X5 and X6 and go) or (not X3 and not X5 and not X6 and go and full and hot);

end parallel_a;

