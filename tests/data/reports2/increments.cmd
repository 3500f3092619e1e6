dbselect cocomo_85
mode organic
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
print incsummary increments.rep
print cbreakage
print ebreakage
print incdetails
print milestones
print staff
print cost
