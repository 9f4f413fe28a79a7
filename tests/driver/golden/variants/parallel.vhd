-- VHDL generation from parallel

LIBRARY ieee;
USE ieee.std_logic_1164.all;
entity parallel is
  port(parallel_go, parallel_full, parallel_hot,  parallel_reset, parallel_clk: in std_logic;
     parallel_fill, parallel_heat, parallel_ready, parallel_EXPORTED_ZX1, parallel_EXPORTED_RE1, parallel_EXPORTED_ZX2, parallel_EXPORTED_RE2, parallel_EXPORTED_ZX3, parallel_EXPORTED_RE3, parallel_EXPORTED_ZX4, parallel_EXPORTED_RE4, parallel_EXPORTED_ZX5, parallel_EXPORTED_RE5, parallel_EXPORTED_ZX6, parallel_EXPORTED_RE6: out std_logic);
end parallel;

architecture parallel_a of parallel is
signal go, full, hot, X1, X2, X3, X4, X5, X6, gonext, fullnext, hotnext, X1next, X2next, X3next, X4next, X5next, X6next :std_logic;

begin
-- state and output computation
process (parallel_clk,parallel_reset)
begin
  if (parallel_reset = '0') then 
    parallel_fill <= '0';
    parallel_heat <= '0';
    parallel_ready <= '0';
    parallel_EXPORTED_ZX1 <= '0';
    parallel_EXPORTED_RE1 <= '0';
    parallel_EXPORTED_ZX2 <= '0';
    parallel_EXPORTED_RE2 <= '0';
    parallel_EXPORTED_ZX3 <= '0';
    parallel_EXPORTED_RE3 <= '0';
    parallel_EXPORTED_ZX4 <= '0';
    parallel_EXPORTED_RE4 <= '0';
    parallel_EXPORTED_ZX5 <= '0';
    parallel_EXPORTED_RE5 <= '0';
    parallel_EXPORTED_ZX6 <= '0';
    parallel_EXPORTED_RE6 <= '0';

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
    parallel_ready <= (not X1 and not X2 and X3 and not X4 and X5 and not X6);
    parallel_EXPORTED_ZX1 <= (X1next);
    parallel_EXPORTED_RE1 <= (not X1 and not X2 and not X3 and not X4 and not X5 and X6 and not go);
    parallel_EXPORTED_ZX2 <= (X2next);
    parallel_EXPORTED_RE2 <= (X1 and not X2 and not X3 and not X4 and not X5 and not X6 and go);
    parallel_EXPORTED_ZX3 <= (X3next);
    parallel_EXPORTED_RE3 <= (not X1 and X2 and not X3 and X4 and not X5 and not X6 and full) or (not X1 and X2 and not X3 and not X4 and X5 and not X6 and full);
    parallel_EXPORTED_ZX4 <= (X4next);
    parallel_EXPORTED_RE4 <= (X1 and not X2 and not X3 and not X4 and not X5 and not X6 and go);
    parallel_EXPORTED_ZX5 <= (X5next);
    parallel_EXPORTED_RE5 <= (not X1 and X2 and not X3 and X4 and not X5 and not X6 and hot) or (not X1 and not X2 and X3 and X4 and not X5 and not X6 and hot);
    parallel_EXPORTED_ZX6 <= (X6next);
    parallel_EXPORTED_RE6 <= (not X1 and not X2 and X3 and not X4 and X5 and not X6);

    X1 <= X1next;
    X2 <= X2next;
    X3 <= X3next;
    X4 <= X4next;
    X5 <= X5next;
    X6 <= X6next;
  end if;
end process;

-- future computation
  X1next <= (X6 and not go) or (not X4 and not X5 and not go);

  X2next <= (not X4 and not X5 and not X6 and go) or (not X3 and X4 and not full) or (not X3 and X5 and not full);

  X3next <= (X4 and full) or (X3 and not X5) or (not X3 and X5 and full);

  X4next <= (X4 and not hot) or (not X4 and not X5 and not X6 and go);

  X5next <= (X4 and hot) or (not X3 and X5);

  X6next <= (X3 and X5) or (X6 and go);

end parallel_a;

