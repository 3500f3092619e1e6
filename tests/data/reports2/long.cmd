dbselect cocomo_85
mode embedded
rqcost 9000
pdcost 9000
ddcost 9000
ctcost 9000
itcost 9000
sced vhigh
subcomponent Big
dsi 1500000
comp Later
dsi 400000
increment 2
wsmilestone 2 6
print staff long.rep
print cost
print milestones
