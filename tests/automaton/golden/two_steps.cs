//....................................................................................
// Libraries :
//....................................................................................

 using System; 
//....................................................................................
// Class :
//....................................................................................

 public class two
 {
//....................................................................................
// private attributs:
//....................................................................................

// private input variables :

private bool a;



// get & set methods for inputs from the FSM inputs :

 public bool P_a
 {

   get {
   return a;

      }

   set {
     if (value != a){
        a = value;

      }
    }
  }



// private output variables :
private bool o;



// private registers variables :

private bool X1,
   X2,
   X1next,
   X2next;



//....................................................................................
//The constructor :
//....................................................................................

public two()
{

  Reset_Automaton();

}

//....................................................................................
//The methods :
//....................................................................................

// get & set methods for outputs from the FSM inputs :

 public bool GS_o
 {

   get {
   return o;

      }

   set {
     if (value !=  o){
       o = value;

      }
    }
  }



// Initialisation of the automaton:

 private void Reset_Automaton()
 {

  Reset_Inputs();
  Reset_Outputs();
  Reset_Registers();

 }

// Initialisation methods of the automaton boolean inputs:

 private void Reset_Inputs()
 {

   a = false;

 }

// Initialisation methods of the automaton boolean outputs:

 private void Reset_Outputs()
 {

   o = false;

 }

// Initialisation methods of the automaton boolean registers:

 private void Reset_Registers()
 {

  X1 = !false;

  X2 = false;

 }

// FSM Transition methods:

public void Automaton()
 {

  React();
  Next();
  Reset_Inputs();

 }

// Next state method computing:

private void  React()
 {

  X1next = !  a;
  X2next =  a;


   o =  X2next;

 }

// Changing method X=Xnext

private void Next()
 {

  X1 = X1next;

  X2 = X2next;

   }

}
