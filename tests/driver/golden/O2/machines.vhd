-- VHDL generation from machines

entity machines is
  port(machines_start, machines_stop, machines_key,  machines_reset, machines_clk: in bit;
     machines_motor, machines_light, machines_beep: out bit);
end machines;

architecture machines_a of machines is
signal start, stop, key, X1, X2, X10, X11, startnext, stopnext, keynext, X1next, X2next, X10next, X11next :bit;

begin
-- state and output computation
process (machines_clk,machines_reset)
begin
  if (machines_reset = '0') then 
    machines_motor <= '0';
    machines_light <= '0';
    machines_beep <= '0';

    X1 <= '1';
    X2 <= '0';
    X10 <= '1';
    X11 <= '0';
  elsif ( machines_clk'event and machines_clk='1') then 
    start <= machines_start;
    stop <= machines_stop;
    key <= machines_key;
  elsif ( machines_clk'event and machines_clk='0') then 
    machines_motor <= (X2next);
    machines_light <= (X11next and not stop);
    machines_beep <= (X1 and not X2 and X10 and not X11 and key) or (not X1 and X2 and X10 and not X11 and key);

    X1 <= X1next;
    X2 <= X2next;
    X10 <= X10next;
    X11 <= X11next;
  end if;
end process;

-- future computation
  X1next <= (stop) or (not X2 and not start);

  X2next <= (X2 and not stop) or (start and not stop);

  X10next <= (not key);

  X11next <= (key);

end machines_a;

