-- VHDL generation from choice

entity choice is
  port(choice_left, choice_right, choice_done,  choice_reset, choice_clk: in bit;
     choice_go_left, choice_go_right, choice_arrived: out bit);
end choice;

architecture choice_a of choice is
signal left, right, done, X1, X2, X3, X4, leftnext, rightnext, donenext, X1next, X2next, X3next, X4next :bit;

begin
-- state and output computation
process (choice_clk,choice_reset)
begin
  if (choice_reset = '0') then 
    choice_go_left <= '0';
    choice_go_right <= '0';
    choice_arrived <= '0';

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
    choice_arrived <= (X1 and not X2 and not X3 and not X4 and left and done) or (X1 and not X2 and not X3 and not X4 and not left and right and done) or (not X1 and X2 and not X3 and not X4 and done) or (not X1 and not X2 and X3 and not X4 and done);

    X1 <= X1next;
    X2 <= X2next;
    X3 <= X3next;
    X4 <= X4next;
  end if;
end process;

-- future computation
  X1next <= (X2 and X4 and not left and not right and not done) or (not X2 and X3 and X4 and not left and not right and not done) or (not X2 and not X3 and X4 and not left and not right and not done) or (not X2 and not X3 and not X4 and not left and not right);

  X2next <= (X2 and not done) or (not X2 and X3 and X4 and left and not done) or (not X2 and not X3 and left and not done);

  X3next <= (X2 and X3 and not done) or (X2 and not X3 and X4 and not left and right and not done) or (not X2 and X3 and not done) or (not X2 and not X3 and not left and right and not done);

  X4next <= (X2 and done) or (not X2 and X3 and done) or (not X2 and not X3 and X4 and done) or (not X2 and not X3 and not X4 and left and done) or (not X2 and not X3 and not X4 and not left and right and done);

end choice_a;

