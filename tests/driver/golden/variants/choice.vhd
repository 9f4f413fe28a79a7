-- VHDL generation from choice

LIBRARY ieee;
USE ieee.std_logic_1164.all;
entity choice is
  port(choice_left, choice_right, choice_done,  choice_reset, choice_clk: in std_logic;
     choice_go_left, choice_go_right, choice_arrived, choice_EXPORTED_ZX1, choice_EXPORTED_RE1, choice_EXPORTED_ZX2, choice_EXPORTED_RE2, choice_EXPORTED_ZX3, choice_EXPORTED_RE3, choice_EXPORTED_ZX4, choice_EXPORTED_RE4: out std_logic);
end choice;

architecture choice_a of choice is
signal left, right, done, X1, X2, X3, X4, leftnext, rightnext, donenext, X1next, X2next, X3next, X4next :std_logic;

begin
-- state and output computation
process (choice_clk,choice_reset)
begin
  if (choice_reset = '0') then 
    choice_go_left <= '0';
    choice_go_right <= '0';
    choice_arrived <= '0';
    choice_EXPORTED_ZX1 <= '0';
    choice_EXPORTED_RE1 <= '0';
    choice_EXPORTED_ZX2 <= '0';
    choice_EXPORTED_RE2 <= '0';
    choice_EXPORTED_ZX3 <= '0';
    choice_EXPORTED_RE3 <= '0';
    choice_EXPORTED_ZX4 <= '0';
    choice_EXPORTED_RE4 <= '0';

    X1 <= '1';
    X2 <= '0';
    X3 <= '0';
    X4 <= '0';
  elsif ( choice_clk'event and choice_clk='1') then 
    left <= choice_left;
    right <= choice_right;
    done <= choice_done;
  elsif ( choice_clk'event and choice_clk='0') then 
    choice_go_left <= (X2next);
    choice_go_right <= (X3next);
    choice_arrived <= (not X1 and X2 and not X3 and not X4 and done) or (not X1 and not X2 and X3 and not X4 and done);
    choice_EXPORTED_ZX1 <= (X1next);
    choice_EXPORTED_RE1 <= (not X1 and not X2 and not X3 and X4 and not done);
    choice_EXPORTED_ZX2 <= (X2next);
    choice_EXPORTED_RE2 <= (X1 and not X2 and not X3 and not X4 and left);
    choice_EXPORTED_ZX3 <= (X3next);
    choice_EXPORTED_RE3 <= (X1 and not X2 and not X3 and not X4 and not left and right);
    choice_EXPORTED_ZX4 <= (X4next);
    choice_EXPORTED_RE4 <= (not X1 and X2 and not X3 and not X4 and done) or (not X1 and not X2 and X3 and not X4 and done);

    X1 <= X1next;
    X2 <= X2next;
    X3 <= X3next;
    X4 <= X4next;
  end if;
end process;

-- future computation
  X1next <= (X4 and not done) or (not X2 and not X3 and not X4 and not left and not right);

  X2next <= (X2 and not done) or (not X2 and not X3 and not X4 and left);

  X3next <= (X3 and not done) or (not X2 and not X3 and not X4 and not left and right);

  X4next <= (X2 and done) or (X3 and done) or (X4 and done);

end choice_a;

