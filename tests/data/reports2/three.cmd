dbselect cocomo_87
mode organic
estid T3
rqcost 4000
pdcost 4000
ddcost 5000
ctcost 5000
itcost 6000
subcomponent First
dsi 15000
comp Second
dsi 9000
increment 2
comp Third
dsi 6000
increment 3
wsstartpoint 1
wsmilestone 2 3
wsmilestone 3 4
wsbreakage 2 10
wsbreakage 3 25
wsdelay 1 0 1.5
wsdelay 2 1 -0.5
wsdelay 3 1 2
print cbreakage three.rep
print incdetails
print incsummary
print milestones
