// Families of charts whose reachable situations grow in a known way, for
// measuring the reachable-situation search.
//
//   parallel K  an AND divergence into K two-step branches that count in
//               binary on the input t: branch i toggles (its transitions are
//               guarded) when t holds and every lower branch is in its high
//               step.  1 + 2^K situations, two evolutions each.
//   cycle N     N steps in a loop, crossed on t and not t alternately:
//               N situations, two evolutions each.
//   grid K M    an AND divergence into K branches, each a loop of M steps
//               crossed on its own input x<j> and its negation
//               alternately: 1 + M^K situations, 2^K evolutions each.
//   branches K  an AND divergence into K branches each guarded by its own
//               input y<i>: a branch waits in its first step until y<i>,
//               then stays in its second.  1 + 2^K situations; one with j
//               waiting branches has 2^j evolutions, 2 + 3^K in all.
//   chain N     the cycle family, under another name.
//   par K       an AND divergence on t into K branches of three steps
//               (crossed on not t, then t), an AND convergence on not t.
//   choice K    K exclusive alternatives of three steps, alternative j
//               chosen on c<j> and not c0 ... and not c<j-1>.
//   inputs N    a chain of N+1 steps, transition k on its own input i<k>,
//               the last back on not i0: N+1 situations.
//   loops K     K separate two-step cycles, cycle j crossed on its own
//               input i<j> and its negation (unguarded): 2^K situations;
//               in the equational mode, K separate causality loops.
//   waits N     the inputs chain with an output o true in the initial
//               step, where transition k with k mod 4 = 1 reads
//               i<k> and not RE<k+1>: it waits one reaction in its step.
//   entries N   the same chain, transition k reading i<k> and RE<k+1>: it
//               fires only in the reaction that entered its step.
//   edges N     the same chain, transition k reading i<k> and not i<k>_pre_,
//               the last one a further input r; it is refused as
//               undetermined.
//   either N    a chain of N+1 steps with the output o of waits (true in
//               the initial step), on the inputs a0..a<N-1> then
//               b0..b<N-1>: transition k reads (a<k> or b<k>) and RE<k+1>
//               (it fires only in the reaction that entered its step), the
//               last one not a0 and not b0.
//   both N      the same chain, the inputs declared side by side (a0, b0,
//               a1, b1, ...), transition k reading a<k> and b<k>, and also
//               not RE<k+1> when k mod 4 = 1 (it waits one reaction in its
//               step).
//   leaves N    the inputs chain with the output o of waits, where
//               transition k with k mod 4 = 1 reads i<k> and FE<k>: it
//               fires only in the reaction that left the step before its
//               own.
//   orsi N      the same chain as both, transition k on a<k> or b<k>: its
//               receptivities read inputs and step activities only.
//   ors N       orsi with all the a's declared before all the b's.
//   ring N      the inputs chain whose last transition reads i0 in place of
//               not i0: with every input true the chain loops within one
//               reaction; it is refused as unstable, {t1}.
//   cyc K       steps 1..K initial, K+1..2K not, on the inputs y1..yK:
//               transition j (1..K) goes from step j to step K+j on
//               yj and not REj, transition K+1 from step 2K to itself on 1;
//               it is refused as unstable, {t<K+1>}.
//   mix3re2 N   a chain on three inputs per transition, side by side:
//               transition k reads a<k> and (b<k> or not c<k>), every
//               second one also not RE<k+1>; the last one not a0.
//   or2re N     the orsi chain whose transitions with k mod 4 = 1 also read
//               not RE<k+1>, the last one not a0: refused as undetermined,
//               {t2}.
//   or2or N     the same with or RE<k+1>, a receptivity that does not show
//               its inputs: refused as unstable, {t1}.
//   line N      a transfer line of N stations, each left on (sensor<j> or
//               button<j>) and not estop, back to the first on estop,
//               beside a blinker of two steps crossed on tick and not
//               RE<its first step>, back on not tick.
//   lineor N    the same blinker crossed on tick or not RE<its first
//               step>, which does not show its inputs: refused as
//               undetermined; linetick N with the blinker crossed on tick.
//   orsiloop N  the orsi chain beside a loop of two steps crossed on u and
//               not RE<its first step>, back on not u; orsiloopu N with the
//               loop crossed on u.
//   exclusive N the inputs chain with the assertion not (i0 and i1);
//               exclusivex N with not (X3 and i2); exclusives N with
//               not (i<4j> and i<4j+1>) for every j, exclusivep N with not
//               (i<2j> and i<2j+1>) for every j.
//   implies N   the inputs chain with not i<4j+1> or i<4j> for every j;
//               impliesp N with not i<2j+1> or i<2j>.
//   condout N   a cycle of N steps crossed on t and not t alternately,
//               step k holding the level output lamp under its own input
//               c<k>; condout0 N under c0 in every step; condouts N step
//               k holding its own output lamp<k> under c<k>.
//   drillA N    a drilling line of N stations, the part going from each
//               to the next and from the last back to the first; station
//               k clamps on clamped<k> and not estop, approaches on
//               near<k>, drills on depth<k> or estop, returns on top<k>,
//               releases on not clamped<k>, under the assertion not
//               (top<k> and depth<k>); drill N without the assertions.
//   hideorsi N  the orsi chain beside a separate loop of two steps
//               crossed on u or not RE3 (which hides u while RE3 is
//               unknown) and back on not u and RE3; hideorsix N with the
//               loop crossed on u or X3.
#ifndef TOVK_BENCH_SEARCH_CHARTS_H
#define TOVK_BENCH_SEARCH_CHARTS_H

#include <string>
#include <vector>

// The .gt text of a chart of the family with these sizes, or "" for an
// unknown family or a wrong number of sizes (grid takes two, the
// others one).
std::string search_chart(const std::string& family, const std::vector<int>& sizes);

// Sizes as written on a command line, "12" or "3x8", and back.
std::vector<int> chart_sizes(const std::string& word);
std::string chart_size_text(const std::vector<int>& sizes);

#endif
