-- VHDL generation from drill

entity drill is
  port(drill_up, drill_down, drill_go,  drill_reset, drill_clk: in bit;
     drill_motor_down, drill_motor_up, drill_cycles, drill_warning: out bit);
end drill;

architecture drill_a of drill is
signal up, down, go, X1, X2, X3, upnext, downnext, gonext, X1next, X2next, X3next :bit;

begin
-- state and output computation
process (drill_clk,drill_reset)
begin
  if (drill_reset = '0') then 
    drill_motor_down <= '0';
    drill_motor_up <= '0';
    drill_cycles <= '0';
    drill_warning <= '0';

    X1 <= '1';
    X2 <= '0';
    X3 <= '0';
  elsif ( drill_clk'event and drill_clk='1') then 
    up <= drill_up;
    down <= drill_down;
    go <= drill_go;
  elsif ( drill_clk'event and drill_clk='0') then 
    drill_motor_down <= (X2next);
    drill_motor_up <= (X3next);
    drill_cycles <= (X1 and not X2 and not X3 and up and down and go) or (not X1 and X2 and not X3 and down);
    drill_warning <= (X2next and not up);

    X1 <= X1next;
    X2 <= X2next;
    X3 <= X3next;
  end if;
end process;

-- future computation
  X1next <= (X3 and up and not down and not go) or (not X2 and not X3 and not go) or (not X2 and not X3 and not up);

  X2next <= (X2 and not down) or (up and not down and go);

  X3next <= (X2 and down) or (X3 and down) or (X3 and not up) or (up and down and go);

end drill_a;

