dbselect cocomo_85
mode organic
subcomponent A
id A-01
dsi 10000
comp B
dsi 10000
increment 2
wsstartpoint 0
wsmilestone 2 0
wsbreakage 2 0
print results increments.rep
print schedule
print structure
