dbselect cocomo_85
mode organic
estid E1
rqcost 4000
pdcost 5000
ddcost 5000
ctcost 4500
itcost 6000
mncost 5500
pact 10
subcomponent A
dsi 10000
comp B
dsi 10000
increment 2
wsstartpoint 0
wsmilestone 2 0
wsbreakage 2 0
estcreate Ada
dbselect apm_88
mode embedded
rqcost 5000
pdcost 5000
ddcost 5000
ctcost 5000
itcost 5000
mncost 5000
pact 15
subcomponent Tasks
dsi 20000
estcreate Blank
dbselect cocomo_ii.97
estselect Estimate1
print estcompare ( Estimate1 Ada Blank ) compare.rep
print estcompare ( Ada )
print estcompare ( Estimate1 )
