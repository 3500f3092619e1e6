dbselect cocomo_ii.97
prec 2
pmat 4
rqcost 6000
pdcost 6000
ddcost 6000
ctcost 6000
itcost 6000
mncost 6000
pact 8
sced vlow
subcomponent Service
dsi 25000
acap high (low)
comp Client
wsfp 2 1 6
wsfp 3 0 4
wsca 0 0 4
wsca 1 0 3.5
print clef cocomo2.rep
print archive
